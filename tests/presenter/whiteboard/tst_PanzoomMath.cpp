/*
 * Checks the panzoom functions against tables of inputs and expected results, then ZoomSprite, the
 * item that carries such a transform. Each _data slot fills the table that the slot of the same
 * name reads with QFETCH, once per row. In those tables NaN stands for an input without a value
 * and, in the fit zooms, for a result that must come back empty. The cases share no state: they
 * build their transform or sprite afresh, so their order does not matter.
 */
#include "presenter/whiteboard/view/PanzoomMath.h"
#include "presenter/whiteboard/view/ZoomSprite.h"

#include <QSignalSpy>
#include <QTest>
#include <limits>

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The tolerance is absolute because the compared points include (0, 0), where a relative one would
// shrink to nothing.
bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}
} // namespace

/// The viewports' arithmetic: the 4:3 board fit and its margins, the fit zooms, scroll fractions
/// and the zoom layer's transform.
class tst_PanzoomMath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected box is the largest 4:3 box inside boxW by boxH, and the margins centre it. The
    // content size counts only where it is smaller than that box.
    void boardFit_data()
    {
        QTest::addColumn<double>("boxW");
        QTest::addColumn<double>("boxH");
        QTest::addColumn<double>("docW");
        QTest::addColumn<double>("docH");
        QTest::addColumn<double>("contentW");
        QTest::addColumn<double>("contentH");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<double>("correctW");
        QTest::addColumn<double>("correctH");
        QTest::addColumn<double>("marginX");
        QTest::addColumn<double>("marginY");

        // The height binds: 600 * 4 / 3 = 800 wide, and the remaining 200 is split into margins of
        // 100.
        QTest::newRow("wide box") << 1000.0 << 600.0 << 800.0 << 600.0 << 2000.0 << 2000.0 << true << 800.0 << 600.0
                                  << 100.0 << 0.0;
        // The width binds: 600 * 3 / 4 = 450 high, which leaves 150, or 75 above and below.
        QTest::newRow("square box") << 600.0 << 600.0 << 800.0 << 600.0 << 2000.0 << 2000.0 << true << 600.0 << 450.0
                                    << 0.0 << 75.0;
        QTest::newRow("exact 4:3") << 800.0 << 600.0 << 1240.0 << 1754.0 << 800.0 << 600.0 << true << 800.0 << 600.0
                                   << 0.0 << 0.0;
        // A 1:10 document gives the same box as the first row: its size decides whether there is a
        // fit, not its shape.
        QTest::newRow("document proportions do not matter")
            << 1000.0 << 600.0 << 100.0 << 1000.0 << 2000.0 << 2000.0 << true << 800.0 << 600.0 << 100.0 << 0.0;
        // Content of 400 by 300 falls short of the 800 by 600 box by 400 and 300, so the margins
        // become 100 + 200 = 300 and 0 + 150 = 150.
        QTest::newRow("narrow content adds half its shortfall")
            << 1000.0 << 600.0 << 800.0 << 600.0 << 400.0 << 300.0 << true << 800.0 << 600.0 << 300.0 << 150.0;
        // One missing side is enough for no fit. The zeros after false are fillers that boardFit
        // does not read.
        QTest::newRow("width without height")
            << 1000.0 << 600.0 << 800.0 << NaN << 2000.0 << 2000.0 << false << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("height without width")
            << 1000.0 << 600.0 << NaN << 600.0 << 2000.0 << 2000.0 << false << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("zero document") << 1000.0 << 600.0 << 0.0 << 600.0 << 2000.0 << 2000.0 << false << 0.0 << 0.0
                                       << 0.0 << 0.0;
        QTest::newRow("box not measured")
            << 0.0 << 0.0 << 800.0 << 600.0 << 0.0 << 0.0 << false << 0.0 << 0.0 << 0.0 << 0.0;
    }

    void boardFit()
    {
        QFETCH(double, boxW);
        QFETCH(double, boxH);
        QFETCH(double, docW);
        QFETCH(double, docH);
        QFETCH(double, contentW);
        QFETCH(double, contentH);
        QFETCH(bool, fits);
        const auto fit = panzoom::fitBoard(boxW, boxH, docW, docH, contentW, contentH);
        // The optional is checked before it is read, and rows without a fit end here, since
        // dereferencing an empty one is undefined.
        QCOMPARE(fit.has_value(), fits);
        if (!fits)
            return;
        // QTEST looks the expected value up by column name, so these strings must match the names
        // in boardFit_data.
        QTEST(fit->correctWidth, "correctW");
        QTEST(fit->correctHeight, "correctH");
        QTEST(fit->marginX, "marginX");
        QTEST(fit->marginY, "marginY");
        QCOMPARE(fit->correctWidth / fit->correctHeight, 4.0 / 3.0);
    }

    // The width zoom is correctW / docW; the page zoom is the smaller of that and correctH / docH,
    // so that the whole page shows.
    void fitZooms_data()
    {
        QTest::addColumn<double>("correctW");
        QTest::addColumn<double>("correctH");
        QTest::addColumn<double>("docW");
        QTest::addColumn<double>("docH");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("page");

        QTest::newRow("blank board in its own size") << 800.0 << 600.0 << 800.0 << 600.0 << 1.0 << 1.0;
        // 800 / 400 = 2 for the width but 600 / 1200 = 0.5 for the height, so the page zoom takes
        // 0.5.
        QTest::newRow("portrait slide: page is bound by height") << 800.0 << 600.0 << 400.0 << 1200.0 << 2.0 << 0.5;
        QTest::newRow("wide slide: page is bound by width") << 800.0 << 600.0 << 1600.0 << 600.0 << 0.5 << 0.5;
        // The width zoom does not need the height, so it survives a missing one while the page
        // zoom is empty.
        QTest::newRow("no document height: width still fits") << 800.0 << 600.0 << 1600.0 << NaN << 0.5 << NaN;
        QTest::newRow("no box") << 0.0 << 0.0 << 800.0 << 600.0 << NaN << NaN;
        QTest::newRow("infinite document") << 800.0 << 600.0 << Inf << 600.0 << NaN << NaN;
    }

    void fitZooms()
    {
        QFETCH(double, correctW);
        QFETCH(double, correctH);
        QFETCH(double, docW);
        QFETCH(double, docH);
        QFETCH(double, width);
        QFETCH(double, page);
        const auto w = panzoom::fitWidthZoom(correctW, docW);
        const auto p = panzoom::fitPageZoom(correctW, correctH, docW, docH);
        // NaN never equals itself, so the empty results are told by isnan and has_value, and
        // values are compared only where there is one.
        QCOMPARE(w.has_value(), !std::isnan(width));
        QCOMPARE(p.has_value(), !std::isnan(page));
        if (w)
            QCOMPARE(*w, width);
        if (p)
            QCOMPARE(*p, page);
    }

    // A fraction is measured in visible sizes, not in the scrollable range, so it may pass 1: 600
    // / 400 = 1.5.
    void scrollFractions_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("visible");
        QTest::addColumn<double>("fraction");

        QTest::newRow("half of 400") << 200.0 << 400.0 << 0.5;
        QTest::newRow("beyond one visible size") << 600.0 << 400.0 << 1.5;
        QTest::newRow("top") << 0.0 << 400.0 << 0.0;
        // With nothing visible the answer is 0 instead of a division by zero.
        QTest::newRow("nothing visible") << 200.0 << 0.0 << 0.0;
    }

    void scrollFractions()
    {
        QFETCH(double, position);
        QFETCH(double, visible);
        QFETCH(double, fraction);
        QCOMPARE(panzoom::scrollFraction(position, visible), fraction);
        // The way back is checked only for a positive visible size; the last row turned 200 into
        // 0, from which no position can be recovered.
        if (visible > 0)
            QCOMPARE(panzoom::scrollPosition(fraction, visible), position);
    }

    void scrollPositionOfNoNumberIsZero()
    {
        QCOMPARE(panzoom::scrollPosition(NaN, 400), 0.0);
        QCOMPARE(panzoom::scrollPosition(0.5, NaN), 0.0);
    }

    void scaledAtKeepsItsPointInPlace_data()
    {
        QTest::addColumn<double>("fx");
        QTest::addColumn<double>("fy");

        QTest::newRow("top-left") << 0.0 << 0.0;
        QTest::newRow("centre") << 0.5 << 0.5;
        QTest::newRow("bottom-right") << 1.0 << 1.0;
        QTest::newRow("off-centre") << 0.25 << 0.75;
    }

    // The fixed point is given as fractions of the 800 by 600 item: 0.25 and 0.75 mean the pixel
    // (200, 450), which must map to itself after scaling from 1 to 2.5.
    void scaledAtKeepsItsPointInPlace()
    {
        QFETCH(double, fx);
        QFETCH(double, fy);
        const QPointF fixed(fx * 800, fy * 600);
        const QTransform t = panzoom::scaledAt(QTransform(), 1, 2.5, fx, fy, 800, 600);
        QVERIFY(near(t.map(fixed), fixed));
        QCOMPARE(t.m11(), 2.5);
        QCOMPARE(t.m22(), 2.5);
    }

    void scaledAtTwoThenOneRestores()
    {
        QTransform t = panzoom::scaledAt(QTransform(), 1, 2, 0.3, 0.6, 800, 600);
        // The current scale passed in must be the one reached before, here 2, and the point the
        // same, or a translation would be left over.
        t = panzoom::scaledAt(t, 2, 1, 0.3, 0.6, 800, 600);
        QVERIFY(t.isIdentity());
        // The same scale again changes nothing.
        const QTransform once = panzoom::scaledAt(QTransform(), 1, 1.7, 0, 0, 800, 600);
        QCOMPARE(panzoom::scaledAt(once, 1.7, 1.7, 0, 0, 800, 600), once);
    }

    void scaledAtRefusesUnusableScales_data()
    {
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("next");

        QTest::newRow("zero") << 1.0 << 0.0;
        QTest::newRow("negative") << 1.0 << -2.0;
        QTest::newRow("not a number") << 1.0 << NaN;
        QTest::newRow("infinite") << 1.0 << Inf;
        // The step is relative to the current scale, so a start from zero has no usable factor.
        QTest::newRow("from zero") << 0.0 << 2.0;
    }

    void scaledAtRefusesUnusableScales()
    {
        QFETCH(double, current);
        QFETCH(double, next);
        // The start is a translation, not the identity, so that a refusal which reset the
        // transform would show.
        const QTransform before = QTransform::fromTranslate(3, 4);
        QCOMPARE(panzoom::scaledAt(before, current, next, 0.5, 0.5, 800, 600), before);
    }

    void pinch_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("fx");
        QTest::addColumn<double>("fy");
        QTest::addColumn<double>("result");

        // The factors average to (1.1 + 1.3) / 2 = 1.2, and 2 * 1.2 = 2.4.
        QTest::newRow("mean of both factors") << 2.0 << 1.1 << 1.3 << 2.4;
        QTest::newRow("no bounds") << 3.0 << 2.0 << 2.0 << 6.0;
        // Factors of 0 would give a scale of 0, from which no later factor could recover, so the
        // old scale is kept.
        QTest::newRow("collapse refused") << 1.5 << 0.0 << 0.0 << 1.5;
        QTest::newRow("no number refused") << 1.5 << NaN << 1.0 << 1.5;
    }

    void pinch()
    {
        QFETCH(double, scale);
        QFETCH(double, fx);
        QFETCH(double, fy);
        QFETCH(double, result);
        QCOMPARE(panzoom::pinchScale(scale, fx, fy), result);
    }

    void zoomSpriteScalesAboutItsPoint()
    {
        ZoomSprite zs;
        zs.setSize(QSizeF(800, 600));
        QSignalSpy changed(&zs, &ZoomSprite::zoomChanged);
        zs.scaleAt(2, 0.5, 0.5);
        QCOMPARE(zs.scale(), 2.0);
        QCOMPARE(changed.count(), 1);
        QVERIFY(near(zs.zoomTransform().map(QPointF(400, 300)), QPointF(400, 300)));
        QCOMPARE(zs.drawnSize(), QSizeF(1600, 1200));
        // The same scale again is silent and changes nothing.
        zs.scaleAt(2, 0, 0);
        QCOMPARE(changed.count(), 1);
        // Back to 1 about the same point as the first step, so the offsets cancel and the identity
        // returns.
        zs.scaleAt(1, 0.5, 0.5);
        QCOMPARE(zs.drawnSize(), QSizeF(800, 600));
        QVERIFY(zs.zoomTransform().isIdentity());
        // The item's own Qt Quick scale never moves.
        QCOMPARE(zs.QQuickItem::scale(), 1.0);
    }

    void zoomSpriteRefusesAZeroScale()
    {
        ZoomSprite zs;
        zs.setSize(QSizeF(800, 600));
        // Starting from 1.5 tells a refused call from one that falls back to 1. The spy comes
        // after it, so this change is not counted.
        zs.scaleAt(1.5, 0, 0);
        QSignalSpy changed(&zs, &ZoomSprite::zoomChanged);
        zs.scaleAt(0, 0, 0);
        zs.scaleAt(NaN, 0, 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(zs.scale(), 1.5);
        // It still zooms normally afterwards.
        zs.scaleAt(3, 0, 0);
        // scaleAt takes an absolute scale: 800 * 3 = 2400, not 800 * 1.5 * 3 = 3600.
        QCOMPARE(zs.drawnSize(), QSizeF(2400, 1800));
    }

    void zoomSpriteRotatesAboutAPixel()
    {
        ZoomSprite zs;
        zs.setSize(QSizeF(800, 600));
        // The pivot is in pixels here, unlike the fractions of scaleAt. A quarter turn makes the
        // matrix's m11 zero, yet the reported scale must stay 1.
        zs.rotateAt(M_PI / 2, 400, 300);
        QVERIFY(near(zs.zoomTransform().map(QPointF(400, 300)), QPointF(400, 300)));
        QCOMPARE(zs.scale(), 1.0);
    }
};

QTEST_MAIN(tst_PanzoomMath)
#include "tst_PanzoomMath.moc"
