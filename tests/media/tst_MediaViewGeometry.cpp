// The arithmetic of the media views: the microphone level bar, the recorded picture's fit in the
// video holder and the settings dialog's level track.
#include "media/view/MicActivityLevelIndicator.h"
#include "media/view/MicGainTrackSkin.h"
#include "media/view/VideoHolder.h"

#include <QPainter>
#include <QtTest>

// Checks the sizes that the media views compute from plain numbers, mostly through static
// functions that need no window or scene. Each data table pairs an input with the exact rectangle
// or width expected, including the empty and out-of-range inputs. One test goes further and paints
// the level bar into an image, to show that the computed rectangles land on the right pixels.
class tst_MediaViewGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theLevelBar_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<uint>("color");
        const uint green = 0x009900, red = 0x990000;
        // The bar is 50 * 100 / 100 = 50 high and starts at 100 - 50 = 50. The frame starts 2 to
        // the left and 2 above it and is 2 taller, hence 48 and 52.
        QTest::newRow("half of 100") << 50 << 100 << QRect(1, 48, 9, 52) << QRect(3, 50, 5, 50) << green;
        QTest::newRow("full") << 100 << 100 << QRect(1, -2, 9, 102) << QRect(3, 0, 5, 100) << green;
        // 1 * 40 / 100 is 0.4, cut to a height of 0, while the top is 40 - 0.4 = 39.6, cut to 39.
        // The colour is already green, as it follows the level and not the height.
        QTest::newRow("one in 40: no height yet") << 1 << 40 << QRect(1, 37, 9, 0) << QRect(3, 39, 5, 0) << green;
        // 29.7 gives a height of 29 and 60.3 gives a top of 60. Both are cut separately, so the
        // bar ends one row above the bottom.
        QTest::newRow("a third of 90") << 33 << 90 << QRect(1, 58, 9, 31) << QRect(3, 60, 5, 29) << green;
        // Only a level of zero or less gives red, and then the bar has no height to show it.
        QTest::newRow("zero draws nothing") << 0 << 100 << QRect(1, 98, 9, 0) << QRect(3, 100, 5, 0) << red;
        QTest::newRow("below zero draws nothing") << -20 << 100 << QRect(1, 98, 9, 0) << QRect(3, 100, 5, 0) << red;
        // The level is clamped: above 100 the bar stops at the top instead of leaving the component.
        QTest::newRow("above 100 stays inside") << 150 << 100 << QRect(1, -2, 9, 102) << QRect(3, 0, 5, 100) << green;
    }
    void theLevelBar()
    {
        QFETCH(int, level);
        QFETCH(int, height);
        QFETCH(QRect, frame);
        QFETCH(QRect, bar);
        QFETCH(uint, color);
        const MicActivityLevelIndicator::Geometry g = MicActivityLevelIndicator::geometry(level, height);
        QCOMPARE(g.bar, bar);
        // The mask drops the alpha byte, which the expected colours do not carry.
        QCOMPARE(g.barColor & 0xFFFFFF, color);
        // For a row whose frame has no height only emptiness is checked; its other numbers are not
        // compared.
        if (frame.height() == 0)
            QVERIFY(g.frame.isEmpty());
        else
            QCOMPARE(g.frame, frame);
        QVERIFY(g.bar.isEmpty() || g.bar.top() >= 0);
    }

    void theLevelBarDrawsTheBarAndItsFrame()
    {
        // What the painter puts on a 10 x 100 component at level 50: blue from 48, green from 50.
        MicActivityLevelIndicator bar;
        bar.setSize(QSizeF(10, 100));
        bar.setDataProvider(50);
        QImage image(10, 100, QImage::Format_RGB32);
        // A new QImage holds undefined pixels; white makes those the bar leaves alone
        // recognisable.
        image.fill(Qt::white);
        QPainter painter(&image);
        bar.paint(&painter);
        painter.end();
        // The frame reaches from -2 to the bar's top, so row 47 is the last one untouched.
        QCOMPARE(image.pixel(5, 47) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(image.pixel(5, 48) & 0xFFFFFF, 0x0000FFu);
        QCOMPARE(image.pixel(5, 49) & 0xFFFFFF, 0x0000FFu);
        QCOMPARE(image.pixel(5, 50) & 0xFFFFFF, 0x009900u);
        QCOMPARE(image.pixel(5, 99) & 0xFFFFFF, 0x009900u);
        QCOMPARE(image.pixel(1, 99) & 0xFFFFFF, 0x0000FFu); // the frame's left side
        QCOMPARE(image.pixel(0, 99) & 0xFFFFFF, 0xFFFFFFu);
    }

    void theRecordedPictureFit_data()
    {
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QRectF>("drawn");
        // The scale is the smaller of 800 / 640 = 1.25 and 300 / 480 = 0.625, which gives 400 x
        // 300. The spare 400 is split evenly, so x is 200.
        QTest::newRow("wide box: height bound, centred")
            << QSizeF(800, 300) << QSizeF(640, 480) << QRectF(200, 0, 400, 300);
        // The scale is 0.625 again, now set by the width. The 100 left below is not split: y stays
        // 0.
        QTest::newRow("square box: width bound, at the top")
            << QSizeF(400, 400) << QSizeF(640, 480) << QRectF(0, 0, 400, 300);
        QTest::newRow("same proportions") << QSizeF(320, 240) << QSizeF(640, 480) << QRectF(0, 0, 320, 240);
        // 400 / 320 = 1.25 gives 300 x 400, centred sideways at 50.
        QTest::newRow("tall picture") << QSizeF(400, 400) << QSizeF(240, 320) << QRectF(50, 0, 300, 400);
        // An empty picture or box gives a null rectangle, where a plain ratio would divide by
        // zero.
        QTest::newRow("no picture yet") << QSizeF(400, 400) << QSizeF(0, 0) << QRectF();
        QTest::newRow("empty box") << QSizeF(0, 300) << QSizeF(640, 480) << QRectF();
    }
    void theRecordedPictureFit()
    {
        QFETCH(QSizeF, box);
        QFETCH(QSizeF, picture);
        QFETCH(QRectF, drawn);
        QCOMPARE(VideoHolder::fitRecorded(box, picture), drawn);
    }

    void theLevelTrack_data()
    {
        QTest::addColumn<qreal>("track");
        QTest::addColumn<int>("level");
        QTest::addColumn<qreal>("width");
        QTest::newRow("silent") << 200.0 << 0 << 0.0;
        // 200 * 25 / 100 = 50.
        QTest::newRow("a quarter") << 200.0 << 25 << 50.0;
        QTest::newRow("full") << 180.0 << 100 << 180.0;
        // 130 would give 234; the width is capped at the track's 180.
        QTest::newRow("never wider than the track") << 180.0 << 130 << 180.0;
    }
    void theLevelTrack()
    {
        QFETCH(qreal, track);
        QFETCH(int, level);
        QFETCH(qreal, width);
        QCOMPARE(MicGainTrackSkin::levelWidth(track, level), width);
    }
};

QTEST_MAIN(tst_MediaViewGeometry)
#include "tst_MediaViewGeometry.moc"
