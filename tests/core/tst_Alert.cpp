#include "core/alert/Alert.h"
#include "core/lang/IGlobalLanguage.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

// The core's QML module comes from a static plugin (see src/core/CMakeLists.txt).
Q_IMPORT_QML_PLUGIN(Ozo_CorePlugin)

namespace {

const QString kYes = QString::fromUtf8("بله");
const QString kNo = QString::fromUtf8("خیر");
const QString kOk = QString::fromUtf8("تأیید");
const QString kCancel = QString::fromUtf8("انصراف");

QStringList labelsOf(const Alert *box)
{
    QStringList labels;
    for (const QVariant &button : box->buttons())
        labels << button.toMap().value(QStringLiteral("label")).toString();
    return labels;
}

QList<uint> flagsOf(const Alert *box)
{
    QList<uint> flags;
    for (const QVariant &button : box->buttons())
        flags << button.toMap().value(QStringLiteral("flag")).toUInt();
    return flags;
}

// Delegates and popup content are found through the item tree, not the object tree.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *contentOf(Alert *box)
{
    return box->view() ? qvariant_cast<QQuickItem *>(box->view()->property("contentItem")) : nullptr;
}

} // namespace

class tst_Alert : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QList<uint> m_details;

    Alert::CloseHandler recorder()
    {
        return [this](uint detail) { m_details << detail; };
    }

    QQuickItem *buttonOf(Alert *box, uint flag) const
    {
        return findItem(contentOf(box), QStringLiteral("alertButton%1").arg(flag));
    }

    static bool isOpened(Alert *box) { return box->view() && box->view()->property("opened").toBool(); }

    void click(QQuickItem *item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

private Q_SLOTS:
    void init()
    {
        m_details.clear();
        m_engine = std::make_unique<QQmlEngine>();
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nWindow { width: 640; height: 480; visible: true; color: \"#eef1f5\" }",
                          QUrl());
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        Alert::setPresenter({});
        m_window.reset();
        m_engine.reset();
    }

    void yesNoBoxShowsPersianLabelsAndAClickOnNoGivesEight()
    {
        QPointer<Alert> box =
            Alert::show(QStringLiteral("question"), QString(), Alert::YES | Alert::NO, nullptr, recorder());
        QCOMPARE(Alert::instance(), box.data());
        QCOMPARE(labelsOf(box), (QStringList{kYes, kNo}));
        QVERIFY(box->rightToLeft());
        QTRY_VERIFY(isOpened(box));
        QCOMPARE(box->view()->property("modal").toBool(), true);
        // Centred over the window, at the box's size.
        QQuickItem *popupItem = contentOf(box)->parentItem();
        QCOMPARE(popupItem->width(), qreal(Alert::WIDTH));
        QVERIFY(popupItem->height() >= Alert::HEIGHT);
        const QPointF centre = popupItem->mapToScene(QPointF(popupItem->width() / 2, popupItem->height() / 2));
        QCOMPARE(qRound(centre.x()), m_window->width() / 2);
        QCOMPARE(qRound(centre.y()), m_window->height() / 2);

        // QML reads a table's upper-case keys as plain properties.
        QQmlExpression keys(qmlContext(box->view()), box->view(), QStringLiteral("box.lang.YES + box.lang.DIRECTION"));
        QCOMPARE(keys.evaluate().toString(), kYes + QStringLiteral("rtl"));

        QQuickItem *no = buttonOf(box, Alert::NO);
        QVERIFY(no);
        QCOMPARE(no->property("text").toString(), kNo);
        QSignalSpy closed(box.data(), &Alert::closed);
        click(no);
        QCOMPARE(m_details, QList<uint>{Alert::NO});
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toUInt(), Alert::NO);
        QTRY_VERIFY(box.isNull());
        QCOMPARE(Alert::instance(), nullptr);
    }

    void buttonsComeInTheFixedOrder_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QList<uint>>("order");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("no|yes|ok") << (Alert::NO | Alert::YES | Alert::OK)
                                   << QList<uint>{Alert::OK, Alert::YES, Alert::NO} << QStringList{kOk, kYes, kNo};
        QTest::newRow("all four") << (Alert::NO | Alert::CANCEL | Alert::YES | Alert::OK)
                                  << QList<uint>{Alert::OK, Alert::CANCEL, Alert::YES, Alert::NO}
                                  << QStringList{kOk, kCancel, kYes, kNo};
        QTest::newRow("cancel|ok") << (Alert::CANCEL | Alert::OK) << QList<uint>{Alert::OK, Alert::CANCEL}
                                   << QStringList{kOk, kCancel};
        QTest::newRow("none") << 0u << QList<uint>{} << QStringList{};
        QTest::newRow("unknown bits only") << 0xF0u << QList<uint>{} << QStringList{};
    }
    void buttonsComeInTheFixedOrder()
    {
        QFETCH(uint, flags);
        QFETCH(QList<uint>, order);
        QFETCH(QStringList, labels);
        Alert *box = Alert::show(QStringLiteral("message"), QStringLiteral("title"), flags);
        QCOMPARE(flagsOf(box), order);
        QCOMPARE(labelsOf(box), labels);
        QTRY_VERIFY(isOpened(box));
        // The view shows them in that order, read from the right (Persian runs right to left).
        qreal previousX = std::numeric_limits<qreal>::max();
        for (int i = 0; i < order.size(); ++i) {
            QQuickItem *button = buttonOf(box, order.at(i));
            QVERIFY(button);
            QCOMPARE(button->property("text").toString(), labels.at(i));
            const qreal x = button->mapToScene(QPointF(0, 0)).x();
            QVERIFY2(x < previousX, qPrintable(labels.at(i)));
            previousX = x;
        }
        box->remove();
    }

    void defaultFlagsGiveOneOkButton()
    {
        Alert *box = Alert::show(QStringLiteral("message"));
        QCOMPARE(flagsOf(box), QList<uint>{Alert::OK});
        QCOMPARE(box->title(), QString());
        QCOMPARE(box->viewState(), QStringLiteral("iconless_state"));
        box->remove();
    }

    void callerLabelReplacesOnlyItsOwnButton()
    {
        Alert *box = Alert::show(QStringLiteral("m"), QString(), Alert::OK | Alert::CANCEL | Alert::YES | Alert::NO,
                                 nullptr, {}, QUrl(), 0, QStringLiteral("Sure"), QString(), QStringLiteral("Fine"));
        QCOMPARE(labelsOf(box), (QStringList{QStringLiteral("Fine"), kCancel, QStringLiteral("Sure"), kNo}));
        QTRY_VERIFY(isOpened(box));
        QCOMPARE(buttonOf(box, Alert::YES)->property("text").toString(), QStringLiteral("Sure"));
        box->remove();
    }

    void boxWithoutButtonsStaysUntilRemoved()
    {
        QPointer<Alert> box = Alert::show(QStringLiteral("wait"), QString(), 0, nullptr, recorder());
        QTRY_VERIFY(isOpened(box));
        QVERIFY(box->buttons().isEmpty());
        QTest::ignoreMessage(QtWarningMsg, "press of a button the box does not have: 1");
        box->press(Alert::OK);
        QVERIFY(box->isOpen());
        QVERIFY(m_details.isEmpty());
        box->remove();
        QTRY_VERIFY(box.isNull());
        QVERIFY(m_details.isEmpty());
    }

    void twoBoxesAreIndependent()
    {
        QPointer<Alert> first = Alert::show(QStringLiteral("first"), QString(), Alert::OK, nullptr,
                                            [this](uint d) { m_details << 100 + d; });
        QPointer<Alert> second =
            Alert::show(QStringLiteral("second"), QString(), Alert::OK | Alert::CANCEL, nullptr, recorder());
        QCOMPARE(Alert::instance(), second.data());
        QTRY_VERIFY(isOpened(first) && isOpened(second));

        // Removing the newest raises no close event and leaves the first open.
        QSignalSpy secondClosed(second.data(), &Alert::closed);
        Alert::instance()->remove();
        QTRY_VERIFY(second.isNull());
        QCOMPARE(secondClosed.size(), 0);
        QVERIFY(isOpened(first));

        // The first answers a press through the call its view forwards to.
        first->press(Alert::OK);
        QCOMPARE(m_details, QList<uint>{101});
        QTRY_VERIFY(first.isNull());
    }

    void pressIsAnsweredOnceEvenFromTheHandler()
    {
        Alert *inner = nullptr;
        QPointer<Alert> box =
            Alert::show(QStringLiteral("m"), QString(), Alert::YES | Alert::NO, nullptr, [&](uint detail) {
                m_details << detail;
                Alert::instance()->press(Alert::NO);
                inner = Alert::show(QStringLiteral("next"));
            });
        box->press(Alert::YES);
        box->press(Alert::NO);
        QCOMPARE(m_details, QList<uint>{Alert::YES});
        QVERIFY(inner);
        QCOMPARE(Alert::instance(), inner);
        QTRY_VERIFY(box.isNull());
        QVERIFY(inner->isOpen());
        inner->remove();
    }

    void setMessageRelaysTheOpenBox()
    {
        Alert *box = Alert::show(QStringLiteral("before"));
        QTRY_VERIFY(isOpened(box));
        auto *label = findItem(contentOf(box), QStringLiteral("alertMessage"));
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), QStringLiteral("before"));
        const qreal shortHeight = label->height();
        box->setMessage(PersianGlobal().FINISH_CLASS_WARNING());
        QCOMPARE(label->property("text").toString(), PersianGlobal().FINISH_CLASS_WARNING());
        QTRY_VERIFY(label->height() > shortHeight);
        box->remove();
    }

    void presenterReceivesTheBoxWithoutAView()
    {
        QList<Alert *> shown;
        Alert::setPresenter([&](Alert *box) { shown << box; });
        Alert *box = Alert::show(QStringLiteral("Error loading chat"), QString(), Alert::OK, nullptr, recorder());
        QCOMPARE(shown, QList<Alert *>{box});
        QCOMPARE(box->view(), nullptr);
        box->press(Alert::OK);
        QCOMPARE(m_details, QList<uint>{Alert::OK});
    }

    void persianBoxRendersRightToLeft()
    {
        const PersianGlobal texts;
        Alert *box = Alert::show(texts.FINISH_CLASS_WARNING(), texts.FINISH_CLASS(),
                                 Alert::OK | Alert::CANCEL | Alert::YES | Alert::NO);
        QTRY_VERIFY(isOpened(box));
        auto *message = findItem(contentOf(box), QStringLiteral("alertMessage"));
        QVERIFY(message);
        // Mirrored: the texts hug the right edge.
        QCOMPARE(message->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));

        const QImage image = m_window->grabWindow();
        QVERIFY(!image.isNull());
        const QString folder = qEnvironmentVariable("OZO_TEST_ARTIFACTS", QDir::tempPath());
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("alert-fa.png"))));

        // Not blank: inside the box there are dark text pixels besides its light background.
        QQuickItem *popupItem = contentOf(box)->parentItem();
        const QRectF boxRect = popupItem->mapRectToScene(QRectF(0, 0, popupItem->width(), popupItem->height()));
        const QRect area = boxRect.toRect().intersected(image.rect());
        QVERIFY(!area.isEmpty());
        int dark = 0;
        QSet<QRgb> colours;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                colours.insert(pixel);
                if (qGray(pixel) < 100)
                    ++dark;
            }
        }
        QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
        QVERIFY(colours.size() > 10);
        box->remove();
    }
};

QTEST_MAIN(tst_Alert)
#include "tst_Alert.moc"
