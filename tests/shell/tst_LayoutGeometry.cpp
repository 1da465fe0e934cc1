/*
 * Checks the sizes used for media panels and divided boxes, first as plain arithmetic in data rows
 * and then through a live MediaFrame. The frame does not resize its panel as soon as its own size
 * changes: it marks a fit as pending and does it on a later scheduler tick. The frame tests
 * therefore step a FakeScheduler by hand between setting a size and reading the panel. The
 * scheduler is built before the frame and outlives it.
 */
#include "shell/layout/LayoutGeometry.h"
#include "shell/layout/MediaFrame.h"
#include "support/FakeScheduler.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

class tst_LayoutGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mediaPanelFitsItsFrame_data()
    {
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<QSizeF>("panel");
        QTest::newRow("square frame: full width, 4:3 plus the bar") << QSizeF(400, 400) << QSizeF(400, 335);
        // Here the height is the limit: 300 less the 35 of the bar leaves 265 for the picture, and
        // 265 * 4 / 3 is 1060 / 3, about 353.3 wide.
        QTest::newRow("wide frame: full height, 4:3 to the picture") << QSizeF(600, 300) << QSizeF(1060.0 / 3, 300);
        QTest::newRow("exact frame is filled") << QSizeF(400, 335) << QSizeF(400, 335);
        // Here the width is the limit: 200 * 3 / 4 is 150, and the bar makes it 185; the rest of
        // the 900 stays empty.
        QTest::newRow("tall narrow frame") << QSizeF(200, 900) << QSizeF(200, 185);
        QTest::newRow("frame of no size") << QSizeF(0, 0) << QSizeF(0, 0);
        // Nothing is left for a picture, so the width stops at 0 instead of going negative.
        QTest::newRow("frame lower than the bar") << QSizeF(300, 20) << QSizeF(0, 20);
    }
    void mediaPanelFitsItsFrame()
    {
        QFETCH(QSizeF, frame);
        QFETCH(QSizeF, panel);
        const QSizeF fitted = LayoutGeometry::fitMediaPanel(frame);
        QVERIFY2(qAbs(fitted.width() - panel.width()) < 1e-9, qPrintable(QString::number(fitted.width())));
        QVERIFY2(qAbs(fitted.height() - panel.height()) < 1e-9, qPrintable(QString::number(fitted.height())));
        // Never larger than the frame it stands in.
        QVERIFY(fitted.width() <= frame.width() + 1e-9);
        QVERIFY(fitted.height() <= frame.height() + 1e-9 ||
                frame.height() < LayoutGeometry::MEDIA_PANEL_EXTRA_HEIGHT_PX);
    }

    void mediaFrameHeightFromItsWidth_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        // 400 * 3 / 4 is 300, plus 35 for the bar. With no width the bar's 35 still remains.
        QTest::newRow("400 wide") << qreal(400) << qreal(335);
        QTest::newRow("300 wide") << qreal(300) << qreal(260);
        QTest::newRow("no width") << qreal(0) << qreal(35);
    }
    void mediaFrameHeightFromItsWidth()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QCOMPARE(LayoutGeometry::mediaFrameHeight(width), height);
    }

    void dividedBoxShares_data()
    {
        QTest::addColumn<qreal>("box");
        QTest::addColumn<qreal>("percent");
        QTest::addColumn<int>("children");
        QTest::addColumn<qreal>("share");
        // What the dividers leave is shared: 1006 - 6 = 1000.
        QTest::newRow("side column, 30% of two") << qreal(1006) << qreal(30) << 2 << qreal(300);
        QTest::newRow("presenter column, 70% of two") << qreal(1006) << qreal(70) << 2 << qreal(700);
        // Three children have two dividers of 6 between them: 1012 - 12 = 1000, and 15% of that is
        // 150.
        QTest::newRow("lobby attendee list, 15% of three") << qreal(1012) << qreal(15) << 3 << qreal(150);
        QTest::newRow("a single child has no divider") << qreal(500) << qreal(100) << 1 << qreal(500);
        // 4 - 6 is negative, so the share is held at 0.
        QTest::newRow("a box narrower than its dividers") << qreal(4) << qreal(50) << 2 << qreal(0);
    }
    void dividedBoxShares()
    {
        QFETCH(qreal, box);
        QFETCH(qreal, percent);
        QFETCH(int, children);
        QFETCH(qreal, share);
        QCOMPARE(LayoutGeometry::shareOf(box, percent, children), share);
    }

    void mediaFrameTakesItsHeightOnceFromItsFirstWidth()
    {
        FakeScheduler scheduler;
        MediaFrame frame;
        QSignalSpy heights(&frame, &MediaFrame::initialHeightChanged);
        frame.setWidth(400);
        QCOMPARE(frame.initialHeight(), qreal(335));
        // A second width must not change the initial height; following the width again would give
        // 635 and a second signal.
        frame.setWidth(800);
        QCOMPARE(frame.initialHeight(), qreal(335));
        QCOMPARE(heights.count(), 1);
    }

    void sizeChangesOfOneFrameLeadToOneFitOnTheNext()
    {
        FakeScheduler scheduler;
        MediaFrame frame;
        QQuickItem panel;
        frame.setPanel(&panel);
        QSignalSpy fits(&frame, &MediaFrame::fitted);

        // Three sizes within one tick must cost one fit, and that fit must use the last of them.
        frame.setSize(QSizeF(300, 300));
        frame.setSize(QSizeF(500, 400));
        frame.setSize(QSizeF(600, 300));
        QVERIFY(frame.fitPending());
        QCOMPARE(fits.count(), 0); // nothing fits at once
        QCOMPARE(panel.width(), qreal(0));

        scheduler.advance(0);
        QCOMPARE(fits.count(), 1);
        QVERIFY(!frame.fitPending());
        QCOMPARE(panel.size(), QSizeF(1060.0 / 3, 300));
        // At the top, centred across.
        QCOMPARE(panel.y(), qreal(0));
        QCOMPARE(panel.x(), (600 - 1060.0 / 3) / 2);

        // A finished fit must not repeat itself while time passes with no new size.
        scheduler.advance(100);
        QCOMPARE(fits.count(), 1);
        // 600 * 3 / 4 + 35 is 485, so the panel now fills the frame exactly.
        frame.setHeight(485);
        scheduler.advance(0);
        QCOMPARE(fits.count(), 2);
        QCOMPARE(panel.size(), QSizeF(600, 485));
    }

    void aFitDueAfterTheFrameWentIsDropped()
    {
        FakeScheduler scheduler;
        auto *frame = new MediaFrame;
        frame->setWidth(200);
        QVERIFY(frame->fitPending());
        delete frame;
        scheduler.advance(0); // must not touch the frame that went
        // Deleting the frame must also withdraw its pending call, so no timer is left behind.
        QCOMPARE(scheduler.activeTimers(), 0);
    }
};

QTEST_MAIN(tst_LayoutGeometry)
#include "tst_LayoutGeometry.moc"
