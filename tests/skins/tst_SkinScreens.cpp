#include "skins/Skins.h"
#include "support/ShellQmlFixture.h"

#include <QImageReader>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Ozo_SkinsPlugin)

using namespace Qt::StringLiterals;

/// A page of the skinned controls in English and in Persian, offscreen at the screen's pixel
/// ratio (the second run has QT_SCALE_FACTOR=2): where the parts stand, mirrored for Persian,
/// nothing clipped, readable when disabled, the pictures sharp, and the page as an artifact.
class tst_SkinScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_page = nullptr;

    QQuickItem *item(const QString &name) const { return findItem(m_page, name); }
    QQuickItem *child(const QString &control, const QString &name) const { return findItem(item(control), name); }

    void show(bool persian)
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(u"qrc:/qt/qml"_s);
        QQmlComponent component(m_engine.get(),
                                QUrl::fromLocalFile(QStringLiteral(OZO_TEST_DATA_DIR "/SkinnedControls.qml")));
        QObject *made = component.createWithInitialProperties({{u"persian"_s, persian}});
        QVERIFY2(made, qPrintable(component.errorString()));
        m_page = qobject_cast<QQuickItem *>(made);
        QVERIFY(m_page);
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(int(m_page->width()), int(m_page->height()));
        m_page->setParentItem(m_window->contentItem());
        m_page->setParent(m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    static QString suffix(bool persian)
    {
        const qreal ratio = qGuiApp->devicePixelRatio();
        return (persian ? u"fa"_s : u"en"_s) + (ratio > 1 ? u"@2x"_s : QString());
    }

    /// How far two images of the same size are apart, as the mean difference of their channels.
    static double difference(const QImage &a, const QImage &b)
    {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        }
        return sum / (3.0 * a.width() * a.height());
    }

    /// The picture drawn from its SVG at that many pixels, over the page's colour.
    static QImage ideal(const QString &resource, QSize pixels, QColor ground)
    {
        QImageReader reader(resource);
        reader.setScaledSize(pixels);
        QImage out(pixels, QImage::Format_RGB32);
        out.fill(ground);
        QPainter p(&out);
        p.drawImage(0, 0, reader.read());
        return out;
    }

private Q_SLOTS:
    void initTestCase() { Skins::install(); }

    void cleanup()
    {
        m_page = nullptr;
        m_window.reset();
        m_engine.reset();
    }

    void thePageInBothLanguages_data()
    {
        QTest::addColumn<bool>("persian");
        QTest::newRow("English") << false;
        QTest::newRow("Persian") << true;
    }
    void thePageInBothLanguages()
    {
        QFETCH(bool, persian);
        show(persian);
        if (QTest::currentTestFailed())
            return;

        // The check box's label follows its box in reading order, 5 beyond the box; "LEFT" puts
        // it before the box.
        for (const QString &name : {u"checkOn"_s, u"checkLeft"_s}) {
            const QRectF box = sceneRect(child(name, u"checkDisplay"_s));
            const QRectF label = sceneRect(child(name, u"labelDisplay"_s));
            const bool labelAfterBox = name == u"checkOn"_s;
            const bool labelOnRight = labelAfterBox != persian;
            if (labelOnRight)
                QCOMPARE(label.left(), box.right() + 5);
            else
                QCOMPARE(label.right(), box.left() - 5);
        }
        const QRectF belowBox = sceneRect(child(u"checkBottom"_s, u"checkDisplay"_s));
        QCOMPARE(sceneRect(child(u"checkBottom"_s, u"labelDisplay"_s)).top(), belowBox.bottom() + 2);

        // The stepper's arrows stand at the end of the line: right in English, left in Persian,
        // the increase above the decrease.
        const QRectF stepper = sceneRect(item(u"stepper"_s));
        const QRectF up = sceneRect(child(u"stepper"_s, u"incrementButton"_s));
        const QRectF down = sceneRect(child(u"stepper"_s, u"decrementButton"_s));
        QVERIFY(persian ? up.left() < stepper.center().x() : up.right() > stepper.center().x());
        QCOMPARE(up.left(), down.left());
        QVERIFY(up.bottom() <= down.top());
        // Disabled, the whole stepper dims; its arrows have no look of their own for it.
        QCOMPARE(item(u"stepperDisabled"_s)->opacity(), 0.5);
        QCOMPARE(child(u"stepperDisabled"_s, u"incrementButton"_s)->state(), u"disabled"_s);
        QCOMPARE(child(u"stepperDisabled"_s, u"incrementButton"_s)->opacity(), 1.0);

        // A right-to-left prompt stands at the right, a left-to-right one at the left, in both
        // languages.
        QQuickItem *rtlPrompt = child(u"textRtl"_s, u"prompt"_s);
        QQuickItem *ltrPrompt = child(u"textLtr"_s, u"prompt"_s);
        QCOMPARE(rtlPrompt->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        QCOMPARE(ltrPrompt->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft));
        // The prompt stands centred in the padded area, whole pixels down; the editable text
        // takes the padded height from the top edge.
        QQuickItem *field = item(u"textLtr"_s);
        const qreal padded =
            field->height() - field->property("paddingTop").toReal() - field->property("paddingBottom").toReal();
        QCOMPARE(ltrPrompt->y(),
                 std::floor((padded - ltrPrompt->height()) / 2 + 0.5) + field->property("paddingTop").toReal());
        QCOMPARE(field->property("topPadding").toReal(), 0.0);
        QCOMPARE(field->height() - field->property("bottomPadding").toReal(), padded);

        // Nothing is clipped: every button and check box is as wide as its content asks.
        for (const QString &name : {u"push"_s, u"pushDisabled"_s, u"toggleOn"_s, u"checkOn"_s, u"checkLeft"_s,
                                    u"checkBottom"_s, u"checkDisabled"_s}) {
            QQuickItem *control = item(name);
            auto *content = qvariant_cast<QQuickItem *>(control->property("contentItem"));
            QVERIFY(content);
            QVERIFY2(content->width() + 0.5 >= content->implicitWidth(), qPrintable(name));
            QVERIFY2(sceneRect(content).right() <= sceneRect(control).right() + 0.5, qPrintable(name));
            QVERIFY2(sceneRect(content).left() >= sceneRect(control).left() - 0.5, qPrintable(name));
        }

        // The selected toggle is dark and shows the light variant of its picture.
        QCOMPARE(qvariant_cast<QQuickItem *>(item(u"toggleOn"_s)->property("background"))->state(), u"upAndSelected"_s);
        const auto shown = [this](const QString &name) {
            return qvariant_cast<QQuickItem *>(item(name)->property("contentItem"))->property("shownSource").toUrl();
        };
        QCOMPARE(shown(u"toolSelected"_s), QUrl(u"qrc:/qt/qml/Ozo/Skins/icons/dark/checkmark.svg"_s));
        QCOMPARE(shown(u"toolIcon"_s), QUrl(u"qrc:/qt/qml/Ozo/Skins/icons/checkmark.svg"_s));
        // A scroller on the bar-less skin shows nothing.
        QQuickItem *list = item(u"barless"_s);
        QVERIFY(list);
        for (QQuickItem *c : list->childItems())
            QVERIFY(!c->inherits("QQuickScrollBar") || !c->isVisible());

        saveArtifact(m_window.get(), u"skinned-controls-%1.png"_s.arg(suffix(persian)));
    }

    /// A picture on a tool button is drawn from its SVG at the button's size times the pixel
    /// ratio: at 2x it matches the SVG drawn at 44 pixels, not a 22-pixel image blown up.
    void picturesAreSharpAtTheScreensRatio()
    {
        show(false);
        if (QTest::currentTestFailed())
            return;
        QQuickItem *button = item(u"toolIcon"_s);
        QVERIFY(button);
        auto *label = qvariant_cast<QQuickItem *>(button->property("contentItem"));
        QQuickItem *image = nullptr;
        for (QQuickItem *c : label->childItems()) {
            if (c->inherits("QQuickImage"))
                image = c;
        }
        QVERIFY(image);
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        const qreal ratio = m_window->effectiveDevicePixelRatio();
        const QRectF r = sceneRect(image);
        QCOMPARE(r.size(), QSizeF(22, 22));
        const QImage grab = m_window->grabWindow();
        const QRect pixels(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(22 * ratio), qRound(22 * ratio));
        const QImage drawn = grab.copy(pixels).convertToFormat(QImage::Format_RGB32);
        const QColor ground(0xf4, 0xf6, 0xf9);
        const QString svg = u":/qt/qml/Ozo/Skins/icons/checkmark.svg"_s;
        const QImage sharp = ideal(svg, pixels.size(), ground);
        const double offSharp = difference(drawn, sharp);
        QVERIFY2(offSharp < 6, qPrintable(QString::number(offSharp)));
        if (ratio > 1) {
            const QImage blown = ideal(svg, QSize(22, 22), ground)
                                     .scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QVERIFY2(offSharp < difference(drawn, blown),
                     qPrintable(u"sharp %1, blown up %2"_s.arg(offSharp).arg(difference(drawn, blown))));
        }
    }
};

QTEST_MAIN(tst_SkinScreens)
#include "tst_SkinScreens.moc"
