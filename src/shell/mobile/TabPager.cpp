/*
 * Stateless arithmetic that turns a scroll position into a page and a button into a scroll
 * position.
 */
#include "shell/mobile/TabPager.h"

#include <cmath>

int TabPager::pageAt(double scrollX, double pageWidth)
{
    const double quotient = scrollX / pageWidth;
    if (!std::isfinite(quotient))
        return 0;
    const double page = std::floor(quotient + 0.5);
    // Kept within what an int holds; only 0 to 4 name a page.
    if (page < 0)
        return page < -1 ? -1 : int(page);
    return page > PAGE_COUNT ? PAGE_COUNT : int(page);
}

int TabPager::disabledButton(int page)
{
    return page >= 0 && page < PAGE_COUNT ? page : -1;
}

double TabPager::scrollPositionFor(int button, double pageWidth)
{
    // Buttons count from 1 here, pages from 0: button 3 at width 400 gives 800, which pageAt reads
    // as page 2.
    return (button - 1) * pageWidth;
}
