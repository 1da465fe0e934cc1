/*
 * Checks the arithmetic that ties a scroll position to a page and a page to the button to disable.
 * The first table goes from position to page and button, the second from button to position and
 * back again. A page is the scroll position divided by the width, rounded, and kept between -1 and
 * 5; only pages 0 to 4 have a button.
 */
#include "shell/mobile/TabPager.h"

#include <QTest>

#include <limits>

/// The tab pager's rule: the page a scroll position of the paged list shows, and its button.
class tst_TabPager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Buttons count from 0 in this table, so a button equals its page wherever there is one.
    void pageAndButton_data()
    {
        QTest::addColumn<double>("scrollX");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("button"); // the disabled one, -1 for none

        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("1.497 rounds down") << 449.0 << 300.0 << 1 << 1;
        // 450 / 300 is exactly 1.5; halves go up.
        QTest::newRow("1.5 rounds up") << 450.0 << 300.0 << 2 << 2;
        QTest::newRow("first page") << 0.0 << 300.0 << 0 << 0;
        QTest::newRow("last page") << 1200.0 << 300.0 << 4 << 4;
        QTest::newRow("past the last page") << 1500.0 << 300.0 << 5 << -1;
        QTest::newRow("pulled past the first, -0.67") << -200.0 << 300.0 << -1 << -1;
        // Halves go up below zero too: -0.5 gives 0, where rounding away from zero would give -1
        // and leave no button disabled.
        QTest::newRow("pulled past the first, -0.5 rounds up") << -150.0 << 300.0 << 0 << 0;
        QTest::newRow("pulled past the first, -0.33") << -100.0 << 300.0 << 0 << 0;
        // Without a width there is no quotient to round, so the first page is shown whatever the
        // scroll position.
        QTest::newRow("no width") << 640.0 << 0.0 << 0 << 0;
        QTest::newRow("no width, no scroll") << 0.0 << 0.0 << 0 << 0;
        QTest::newRow("no width, pulled back") << -50.0 << 0.0 << 0 << 0;
        QTest::newRow("infinite scroll") << inf << 300.0 << 0 << 0;
        QTest::newRow("scroll not a number") << nan << 300.0 << 0 << 0;
        QTest::newRow("far past the end") << 1e300 << 1e-300 << 0 << 0; // the quotient overflows
        // 3e12 / 300 is 1e10, more than a 32-bit int holds, so the limit has to be applied before
        // the conversion.
        QTest::newRow("far beyond the pages") << 3e12 << 300.0 << 5 << -1;
        QTest::newRow("far before the pages") << -3e12 << 300.0 << -1 << -1;
    }
    void pageAndButton()
    {
        QFETCH(double, scrollX);
        QFETCH(double, width);
        // QTEST compares with the named column of the current row, so the expected values need no
        // QFETCH.
        QTEST(TabPager::pageAt(scrollX, width), "page");
        QTEST(TabPager().buttonToDisable(scrollX, width), "button");
    }

    // Buttons count from 1 here, unlike in the table above: button 4 at width 320 scrolls to 3 *
    // 320 = 960.
    void buttonScrollsToItsPage_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("scrollX");
        QTest::newRow("btn1") << 1 << 320.0 << 0.0;
        QTest::newRow("btn4 at 320") << 4 << 320.0 << 960.0;
        QTest::newRow("btn5 at 300") << 5 << 300.0 << 1200.0;
    }
    void buttonScrollsToItsPage()
    {
        QFETCH(int, button);
        QFETCH(double, width);
        // The round trip below takes off the 1 again: button 4 leads to 960, page 3 and disabled
        // button 3.
        QTEST(TabPager::scrollPositionFor(button, width), "scrollX");
        // Where a button scrolls to shows its own page.
        QCOMPARE(TabPager::disabledButton(TabPager::pageAt(TabPager::scrollPositionFor(button, width), width)),
                 button - 1);
    }
};

QTEST_GUILESS_MAIN(tst_TabPager)
#include "tst_TabPager.moc"
