/*
 * Checks the sums that split the phone layout between the presenter column and the pager column,
 * from tables of sizes and expected widths. At an arrangement the window size alone decides. On a
 * resize the old and new sizes first decide whether anything changes, and only then are the widths
 * compared. No window or scene is built.
 */
#include "shell/layout/MobileLayoutGeometry.h"

#include <QTest>

/// The phone layout's column widths: at an arrangement and after resizes of the root view.
class tst_MobileLayoutGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrangedPresenterWidth_data()
    {
        QTest::addColumn<QSizeF>("application");
        QTest::addColumn<qreal>("presenter");
        // The rows fit min(width x 2/3, height x 4/3): 1000 x 600 gives min(666.7, 800), 1280 x
        // 480 gives min(853.3, 640).
        QTest::newRow("two thirds of a wide screen") << QSizeF(1000, 600) << qreal(2000.0 / 3);
        QTest::newRow("4:3 of a low screen") << QSizeF(1280, 480) << qreal(640);
        QTest::newRow("tall phone") << QSizeF(400, 800) << qreal(800.0 / 3);
        QTest::newRow("no window yet") << QSizeF(0, 0) << qreal(0);
    }
    void arrangedPresenterWidth()
    {
        QFETCH(QSizeF, application);
        QFETCH(qreal, presenter);
        QCOMPARE(MobileLayoutGeometry::arrangedPresenterWidth(application), presenter);
    }

    void resized_data()
    {
        QTest::addColumn<QSizeF>("before");
        QTest::addColumn<QSizeF>("after");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<qreal>("presenter");
        QTest::addColumn<qreal>("pager");
        QTest::addColumn<qreal>("page");

        // The rows fit a presenter of min(width x 3/4, height x 4/3), a pager with the rest and a
        // page 10 px narrower: 900 x 480 gives min(675, 640) = 640, then 260 and 250.
        QTest::newRow("to 1280 x 720") << QSizeF(1000, 600) << QSizeF(1280, 720) << true << qreal(960) << qreal(320)
                                       << qreal(310);
        QTest::newRow("to 900 x 480") << QSizeF(1000, 600) << QSizeF(900, 480) << true << qreal(640) << qreal(260)
                                      << qreal(250);
        QTest::newRow("tall 800 x 1280: a quarter")
            << QSizeF(1280, 800) << QSizeF(800, 1280) << true << qreal(600) << qreal(200) << qreal(190);
        QTest::newRow("6 px wider is a resize")
            << QSizeF(1274, 720) << QSizeF(1280, 720) << true << qreal(960) << qreal(320) << qreal(310);
        QTest::newRow("6 px lower is a resize")
            << QSizeF(1280, 726) << QSizeF(1280, 720) << true << qreal(960) << qreal(320) << qreal(310);
        QTest::newRow("5 px both ways is none")
            << QSizeF(1275, 715) << QSizeF(1280, 720) << false << qreal(0) << qreal(0) << qreal(0);
        QTest::newRow("same size is none")
            << QSizeF(1280, 720) << QSizeF(1280, 720) << false << qreal(0) << qreal(0) << qreal(0);
        // The pager keeps 8 - 6 = 2 px, less than the 10 px inset, so the page stops at 0 instead
        // of -8.
        QTest::newRow("narrower than the inset")
            << QSizeF(400, 800) << QSizeF(8, 800) << true << qreal(6) << qreal(2) << qreal(0);
    }
    void resized()
    {
        QFETCH(QSizeF, before);
        QFETCH(QSizeF, after);
        QFETCH(bool, changes);
        const std::optional<MobileLayoutGeometry::Widths> widths = MobileLayoutGeometry::resized(before, after);
        // An empty result means the widths stay; the return below keeps it from being
        // dereferenced.
        QCOMPARE(widths.has_value(), changes);
        if (!changes)
            return;
        QTEST(widths->presenter, "presenter");
        QTEST(widths->pager, "pager");
        QTEST(widths->page, "page");
    }
};

QTEST_GUILESS_MAIN(tst_MobileLayoutGeometry)
#include "tst_MobileLayoutGeometry.moc"
