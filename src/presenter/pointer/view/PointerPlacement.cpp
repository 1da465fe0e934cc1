#include "presenter/pointer/view/PointerPlacement.h"

#include <algorithm>

QPointF PointerPlacement::place(const QPointF &location, const QSizeF &content, const QSizeF &pointer,
                                const QPointF &margin, bool phone)
{
    const qreal mx = phone ? 0 : margin.x();
    const qreal my = phone ? 0 : margin.y();
    const qreal x =
        std::max<qreal>(0, std::min(location.x() * content.width() + mx, content.width() + mx - pointer.width()));
    const qreal y =
        std::max<qreal>(0, std::min(location.y() * content.height() + my, content.height() + my - pointer.height()));
    return {x, y};
}

QPointF PointerPlacement::share(const QPointF &local, const QSizeF &contentSize)
{
    if (contentSize.width() <= 0 || contentSize.height() <= 0)
        return {-1, -1};
    return {local.x() / contentSize.width(), local.y() / contentSize.height()};
}
