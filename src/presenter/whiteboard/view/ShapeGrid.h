#pragma once

#include <QRect>
#include <vector>

/// A spatial index of the shapes of a page image: each slot's paint rectangle in image pixels,
/// filed in a fixed grid of cells over the image, so that the shapes under a damaged rectangle are
/// found without walking the page.
class ShapeGrid
{
public:
    static constexpr int kColumns = 32;
    static constexpr int kRows = 32;

    /// Empties the grid for an image of that size.
    void reset(const QSize &pixels);
    /// Files a slot under a rectangle, replacing where it was filed before; an empty rectangle
    /// takes it out.
    void place(int slot, const QRect &rect);
    /// The rectangle a slot is filed under; empty for none.
    QRect rectOf(int slot) const;
    /// The slots whose rectangles meet the area, ascending.
    std::vector<int> slotsIn(const QRect &area) const;
    /// The same, without the scratch the one above keeps: several threads may ask at once.
    std::vector<int> slotsMeeting(const QRect &area) const;
    /// Whether a slot after the given one meets the area.
    bool anyAfter(int slot, const QRect &area) const;

private:
    void cellsOf(const QRect &rect, int &c0, int &r0, int &c1, int &r1) const;
    std::vector<int> &cell(int column, int row) { return m_cells[size_t(row * kColumns + column)]; }
    const std::vector<int> &cell(int column, int row) const { return m_cells[size_t(row * kColumns + column)]; }

    QSize m_size;
    std::vector<std::vector<int>> m_cells;
    std::vector<QRect> m_rects;
    mutable std::vector<unsigned> m_seen;
    mutable unsigned m_stamp = 0;
};
