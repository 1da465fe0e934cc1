#pragma once

#include <QSizeF>

#include <optional>

/// The widths of the phone layout's columns: the presenter column's when the layout arranges the
/// screen, and all three after a resize of the root view.
class MobileLayoutGeometry
{
public:
    /// A resize by no more than this in both directions changes nothing.
    static constexpr qreal RESIZE_THRESHOLD_PX = 5;
    /// The gap between the pager column and the presenter column.
    static constexpr qreal ROW_GAP_PX = 0;
    /// A page is this much narrower than its pager column after a resize.
    static constexpr qreal PAGE_INSET_PX = 10;

    struct Widths
    {
        qreal presenter = 0;
        qreal pager = 0;
        qreal page = 0;
    };

    /// The presenter column of a new arrangement for an application of that size: two thirds of
    /// its width, but no wider than a 4:3 area of its height.
    static qreal arrangedPresenterWidth(const QSizeF &application);

    /// After the root view, which was rootBefore, was resized in an application now of that size:
    /// the new widths, or nothing when neither side moved by more than the threshold. The
    /// presenter column takes three quarters of the width here, capped by the same 4:3 area.
    static std::optional<Widths> resized(const QSizeF &rootBefore, const QSizeF &application);
};
