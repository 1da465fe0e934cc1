#include "shell/layout/MobileLayoutGeometry.h"

#include <QtGlobal>

#include <cmath>

qreal MobileLayoutGeometry::arrangedPresenterWidth(const QSizeF &application)
{
    return qMax<qreal>(0, qMin(application.width() * 2 / 3, application.height() * 4 / 3));
}

std::optional<MobileLayoutGeometry::Widths> MobileLayoutGeometry::resized(const QSizeF &rootBefore,
                                                                          const QSizeF &application)
{
    const qreal w = application.width();
    const qreal h = application.height();
    if (!(std::abs(rootBefore.width() - w) > RESIZE_THRESHOLD_PX ||
          std::abs(rootBefore.height() - h) > RESIZE_THRESHOLD_PX))
        return std::nullopt;
    Widths widths;
    widths.presenter = qMax<qreal>(0, qMin(w * 3 / 4, h * 4 / 3));
    widths.pager = qMax(w / 4, w - h * 4 / 3 - ROW_GAP_PX);
    // A screen narrower than the inset leaves the pages no width, not a negative one.
    widths.page = qMax<qreal>(0, widths.pager - PAGE_INSET_PX);
    return widths;
}
