/*
 * Drives a MobilePanzoom, created from inline QML around a real Flickable, and checks what it
 * stores, shows and signals. Before each case init() builds clock, engine, window and viewport in
 * that order, and cleanup() takes them down with the viewport first. Time moves only when a case
 * advances the fake clock, so the limits can be tested to the millisecond. Values go in through
 * the C++ setters and are read back both from the viewport and from the QML items it controls.
 */
#include "presenter/whiteboard/view/MobilePanzoom.h"
#include "shell/QmlPlugins.h"
#include "support/FakeScheduler.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

/// The phone viewport on a fake clock, with its scroller and content group declared as a layout
/// would: the one first-position request, the refused early 0 of the horizontal fraction, the
/// visible area it is given and the touch reports.
class tst_MobilePanzoom : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeScheduler> m_clock;
    // The engine has to outlive the object created from it, which is why cleanup() deletes the
    // viewport before resetting this.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // Owned by this class through cleanup(): `component.create()` hands ownership to the caller,
    // and setParentItem() sets only the visual parent, so the window does not delete it.
    MobilePanzoom *m_pz = nullptr;

    // Reads an item the QML below assigned to one of the viewport's properties, such as "scroller"
    // or "zs". A name whose value is not an item gives null.
    QQuickItem *part(const char *name) const { return m_pz->property(name).value<QQuickItem *>(); }

private Q_SLOTS:
    void init()
    {
        // The clock comes first because the viewport's first-position timer is expected to run on
        // it from the moment the viewport exists.
        m_clock = std::make_unique<FakeScheduler>();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(u"qrc:/qt/qml"_s);
        m_window = std::make_unique<QQuickWindow>();
        // The window is never shown in these cases; it only gives the viewport an item tree to
        // live in.
        m_window->resize(400, 300);
        QQmlComponent component(m_engine.get());
        // `zs` gets no size here, so the sizes read from it later come from the viewport's
        // document size. The scroller's content size is bound to that size times the scale, so it
        // follows both.
        component.setData(R"(
import QtQuick
import Ozo.Whiteboard
MobilePanzoom {
    width: 400; height: 300
    scroller: sc; container: content; zs: zs; contentContainer: bc
    Flickable {
        id: sc; anchors.fill: parent
        contentWidth: zs.width * content.scale; contentHeight: zs.height * content.scale
        Item { id: content; width: zs.width; height: zs.height
            Item { id: zs; Item { id: bc; anchors.fill: parent } } }
    }
})",
                          QUrl(u"qrc:/tst_MobilePanzoom.qml"_s));
        // Creation fails with null when the QML has an error or the root is another type; the next
        // line then prints the component's own error text.
        m_pz = qobject_cast<MobilePanzoom *>(component.create());
        QVERIFY2(m_pz, qPrintable(component.errorString()));
        m_pz->setParentItem(m_window->contentItem());
    }
    void cleanup()
    {
        // Deleting the viewport first lets it go while its window, engine and clock still exist.
        delete m_pz;
        m_pz = nullptr;
        m_window.reset();
        m_engine.reset();
        m_clock.reset();
    }

    void asksForTheFirstPositionOnce()
    {
        QSignalSpy init(m_pz, &MobilePanzoom::initPosition);
        // One millisecond short of the limit nothing may be raised, and the next single
        // millisecond must raise it, which pins the delay exactly.
        m_clock->advance(MobilePanzoom::INIT_POSITION_MS - 1);
        QCOMPARE(init.size(), 0);
        m_clock->advance(1);
        QCOMPARE(init.size(), 1);
        m_clock->advance(60000);
        QCOMPARE(init.size(), 1);
        // No timer left running is a stronger check than the unchanged count: it shows that the
        // request is not merely waiting for a longer interval.
        QCOMPARE(m_clock->activeTimers(), 0);
    }

    void anEarlyZeroOfTheHorizontalFractionIsRefused_data()
    {
        QTest::addColumn<qint64>("firstAtMs");
        QTest::addColumn<qint64>("zeroAfterMs");
        QTest::addColumn<double>("kept");
        // The limit is 2000 ms after the first non-zero value: at 1999 ms a 0 is dropped and 0.3
        // stays, at 2000 ms it is stored.
        QTest::newRow("0 after 1500 ms is ignored") << qint64(0) << qint64(1500) << 0.3;
        QTest::newRow("0 after 1999 ms is ignored") << qint64(0) << qint64(1999) << 0.3;
        QTest::newRow("0 after 2000 ms is stored") << qint64(0) << qint64(2000) << 0.0;
        QTest::newRow("0 after 2500 ms is stored") << qint64(0) << qint64(2500) << 0.0;
        // The moment is that of the first value other than 0, not the viewport's creation.
        QTest::newRow("first value late, 0 soon after") << qint64(5000) << qint64(1000) << 0.3;
    }
    void anEarlyZeroOfTheHorizontalFractionIsRefused()
    {
        QFETCH(qint64, firstAtMs);
        QFETCH(qint64, zeroAfterMs);
        QFETCH(double, kept);
        // A leading 0 must not start the waiting period. In the last row 0.3 arrives at 5000 ms
        // and 0 at 6000 ms: only 1000 ms have passed since 0.3, so it is kept, though 6000 ms have
        // passed since creation.
        m_pz->setHscrollValue(0);
        QCOMPARE(m_pz->hscrollValue(), 0.0);
        m_clock->advance(firstAtMs);
        m_pz->setHscrollValue(0.3);
        m_clock->advance(zeroAfterMs);
        m_pz->setHscrollValue(0);
        QCOMPARE(m_pz->hscrollValue(), kept);
        // The vertical fraction takes every value, 0 included.
        m_pz->setVscrollValue(0.4);
        m_pz->setVscrollValue(0);
        QCOMPARE(m_pz->vscrollValue(), 0.0);
    }

    void showsTheVisibleAreaItIsGiven()
    {
        QCOMPARE(m_pz->scaleValue(), 1.0);
        m_pz->setDocumentWidth(800);
        m_pz->setDocumentHeight(600);
        // A document width that is not a number is ignored, so the 800 set before it stays and
        // reaches `zs`.
        m_pz->setDocumentWidth(std::nan(""));
        QCOMPARE(m_pz->documentWidth(), 800.0);
        QCOMPARE(part("zs")->width(), 800.0);
        QCOMPARE(part("zs")->height(), 600.0);

        // Setting the scale only stores it.
        m_pz->setScaleValue(1.5);
        QCOMPARE(part("container")->scale(), 1.0);
        // The position is in scroller pixels, the third argument is the zoom. With a document 800
        // wide and zoom 2 the content becomes 1600 wide.
        m_pz->setVisibleArea(120, 80, 2);
        QCOMPARE(m_pz->scaleValue(), 2.0);
        QCOMPARE(part("container")->scale(), 2.0);
        QCOMPARE(m_pz->scrollPosition(), QPointF(120, 80));
        QCOMPARE(part("scroller")->property("contentWidth").toDouble(), 1600.0);

        // A zoom that is no number is stored but never shown.
        m_pz->setVisibleArea(0, 0, std::nan(""));
        QCOMPARE(part("container")->scale(), 2.0);
        // The position of the same call is still applied, so only the unusable zoom is held back
        // from the screen.
        QCOMPARE(m_pz->scrollPosition(), QPointF(0, 0));
    }

    void reportsTheEndOfEveryTouchWhileInTouchMode()
    {
        QSignalSpy reports(m_pz, &MobilePanzoom::visibleAreaChanged);
        m_pz->setDocumentWidth(800);
        m_pz->setDocumentHeight(600);
        // Fractions are of the viewport's own size, not of the content: 100 of 400 gives 0.25 and
        // 150 of 300 gives 0.5, the values expected below.
        m_pz->setVisibleArea(100, 150, 2);
        // Touch mode reads on from the start, but reports begin with the first switch to it.
        QVERIFY(m_pz->touchMode());
        m_pz->touchInteractionEnded();
        QCOMPARE(reports.size(), 0);

        // The property already reads true, so this call must take effect although the value does
        // not change; it is what starts the reports.
        m_pz->setTouchMode(true);
        QVERIFY(part("scroller")->property("interactive").toBool());
        m_pz->touchInteractionEnded();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(m_pz->hscrollValue(), 0.25);
        QCOMPARE(m_pz->vscrollValue(), 0.5);
        // Nothing moved: reported all the same.
        m_pz->touchInteractionEnded();
        QCOMPARE(reports.size(), 2);

        // Leaving touch mode also stops the Flickable from reacting to a finger, and from then on
        // the end of a touch adds no report.
        m_pz->setTouchMode(false);
        QVERIFY(!part("scroller")->property("interactive").toBool());
        m_pz->touchInteractionEnded();
        QCOMPARE(reports.size(), 2);
    }

    void aValueIsStoredAndRaisedOnlyWhenItChanges_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("raised");
        QTest::newRow("zoom") << QByteArray("scale") << QVariant(2.0) << QVariant(2.0) << 1;
        QTest::newRow("vertical fraction") << QByteArray("vscrollValue") << QVariant(0.25) << QVariant(0.25) << 1;
        QTest::newRow("document width") << QByteArray("documentWidth") << QVariant(800.0) << QVariant(800.0) << 1;
        // The height is unset at the start and reads as not a number. Setting the same again is no
        // change, hence no signal, even though NaN is unequal to itself under `==`.
        QTest::newRow("document height not a number")
            << QByteArray("documentHeight") << QVariant(qQNaN()) << QVariant(qQNaN()) << 0;
        QTest::newRow("rotation") << QByteArray("contentRotation") << QVariant(90) << QVariant(90) << 1;
        QTest::newRow("rotation unchanged") << QByteArray("contentRotation") << QVariant(0) << QVariant(0) << 0;
    }

    void aValueIsStoredAndRaisedOnlyWhenItChanges()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        QFETCH(int, raised);
        QCOMPARE(m_pz->scaleValue(), 1.0); // an unset zoom reads 1
        // The signal is looked up through the property's own declaration, so a row needs only the
        // property name and the check covers the link between property and notifier.
        const QMetaProperty meta = m_pz->metaObject()->property(m_pz->metaObject()->indexOfProperty(property));
        QSignalSpy changed(m_pz, meta.notifySignal());
        // Twice: the same value again raises nothing.
        QVERIFY(m_pz->setProperty(property, value));
        QVERIFY(m_pz->setProperty(property, value));
        const QVariant read = m_pz->property(property);
        // The kind of value is checked instead of the value itself for the not-a-number row.
        if (std::isnan(stored.toDouble()))
            QVERIFY(std::isnan(read.toDouble()));
        else
            QCOMPARE(read.toDouble(), stored.toDouble());
        QCOMPARE(changed.size(), raised);
    }

    void theUsableWidthIsTheLargestBoardBoxInTheScroller()
    {
        // The box keeps 4:3. At 400 by 300 the full width fits; at height 200 the width is limited
        // to 200 * 4 / 3, about 266.7, written below as 800 / 3.
        QCOMPARE(m_pz->correctWidth(), 400.0);
        QCOMPARE(m_pz->correctHeight(), 300.0);
        m_pz->setHeight(200);
        QCOMPARE(m_pz->correctWidth(), 800.0 / 3);
        QCOMPARE(m_pz->correctHeight(), 200.0);
        QCOMPARE(m_pz->contentHeight(), 200.0);
    }
};

QTEST_MAIN(tst_MobilePanzoom)
#include "tst_MobilePanzoom.moc"
