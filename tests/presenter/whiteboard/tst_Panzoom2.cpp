#include "core/framework/Event.h"
#include "presenter/whiteboard/events/PanzoomEvent.h"
#include "presenter/whiteboard/view/Panzoom2.h"
#include "presenter/whiteboard/view/ZoomSprite.h"
#include "support/FakeScheduler.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

/// The desktop viewport as an item: its board fit and margins, its zoom layer, and its scrolling
/// set from outside (animated, silent) and by the user (reported).
class tst_Panzoom2 : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeScheduler> scheduler;
    std::unique_ptr<Panzoom2> pz;
    int margins = 0;
    int userScrolls = 0;

    void make(QSizeF size)
    {
        scheduler = std::make_unique<FakeScheduler>();
        pz = std::make_unique<Panzoom2>();
        pz->setSize(size);
        margins = userScrolls = 0;
        pz->events()->addEventListener(PanzoomEvent::MARGIN_CHANGED, [this](Event &) { ++margins; });
        pz->events()->addEventListener(PanzoomEvent::VISIBLE_AREA_CHANGED, [this](Event &) { ++userScrolls; });
    }

private Q_SLOTS:
    void cleanup()
    {
        pz.reset();
        scheduler.reset();
    }

    void theBoardBoxIsFittedAndPlacedAtItsMargins()
    {
        make({1000, 600});
        pz->setDocumentWidth(800);
        QCOMPARE(margins, 0); // a width without a height fits nothing
        pz->setDocumentHeight(600);
        QCOMPARE(margins, 1);
        QCOMPARE(pz->correctWidth(), 800.0);
        QCOMPARE(pz->correctHeight(), 600.0);
        QCOMPARE(pz->marginX(), 100.0);
        QCOMPARE(pz->marginY(), 0.0);
        QCOMPARE(pz->contentContainer()->position(), QPointF(100, 0));
        QCOMPARE(pz->contentContainer()->size(), QSizeF(800, 600));
        // Every fit raises the event, changed or not.
        pz->setDocumentHeight(600);
        QCOMPARE(margins, 2);
        pz->setSize({600, 600});
        QCOMPARE(pz->correctHeight(), 450.0);
        // A value that is not a number is not stored.
        pz->setDocumentWidth(qQNaN());
        QCOMPARE(pz->documentWidth(), 800.0);
    }

    void scaleTwoThenOneRestoresTheZoomLayer()
    {
        make({400, 300});
        pz->setDocumentWidth(800);
        pz->setDocumentHeight(600);
        pz->setZoomScale(2);
        QCOMPARE(pz->contentWidth(), 1600.0);
        pz->setZoomScale(1);
        QCOMPARE(pz->contentWidth(), 800.0);
        QVERIFY(pz->zoomLayer()->zoomTransform().isIdentity());
        // A zoom that is not a number shows at 1.
        pz->setZoomScale(qQNaN());
        QCOMPARE(pz->zoomLayer()->scale(), 1.0);
    }

    void aSetScrollIsAnimatedAndSilent()
    {
        make({400, 300});
        pz->setDocumentWidth(800);
        pz->setDocumentHeight(600);
        pz->setZoomScale(2);
        QSignalSpy user(pz.get(), &Panzoom2::visibleAreaChanged);
        pz->setHscrollValue(0.5);
        scheduler->advance(400);
        const double midway = pz->hscrollValue();
        QVERIFY2(midway > 0 && midway < 0.5, qPrintable(QString::number(midway)));
        scheduler->advance(700);
        QCOMPARE(pz->hscrollValue(), 0.5);
        QCOMPARE(pz->hscrollPosition(), 200.0);
        QCOMPARE(pz->contentGroup()->x(), -200.0);
        QCOMPARE(userScrolls, 0);
        QCOMPARE(user.count(), 0);
    }

    void aScrollByTheUserIsReported()
    {
        make({400, 300});
        pz->setDocumentWidth(800);
        pz->setDocumentHeight(600);
        pz->scrollByUser(100, 150);
        QCOMPARE(userScrolls, 1);
        QCOMPARE(pz->hscrollValue(), 0.25);
        QCOMPARE(pz->vscrollValue(), 0.5);
        // Not beyond the content.
        pz->scrollByUser(5000, -20);
        QCOMPARE(pz->hscrollPosition(), 400.0);
        QCOMPARE(pz->vscrollPosition(), 0.0);
    }

    void contentSmallerThanTheViewportIsCentred()
    {
        make({1000, 600});
        pz->setDocumentWidth(800);
        pz->setDocumentHeight(600);
        pz->setZoomScale(0.5);
        QCOMPARE(pz->contentGroup()->position(), QPointF(300, 150));
        // The shortfall of the content against the 4:3 box moves the margins in.
        QCOMPARE(pz->marginX(), 100.0 + 200.0);
        QCOMPARE(pz->marginY(), 150.0);
    }
};

QTEST_MAIN(tst_Panzoom2)
#include "tst_Panzoom2.moc"
