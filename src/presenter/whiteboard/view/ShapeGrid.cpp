/*
 * Files each slot in all the grid cells its rectangle touches, so a query reads just the cells
 * under its area and then tests the exact rectangles. Until reset has made the cells, place and
 * the queries do nothing. place keeps the cell lists and m_rects in step, which lets the queries
 * index m_rects by a slot found in a cell without a bounds check.
 */
#include "presenter/whiteboard/view/ShapeGrid.h"

#include <algorithm>

void ShapeGrid::reset(const QSize &pixels)
{
    m_size = pixels;
    m_cells.assign(size_t(kColumns * kRows), {});
    m_rects.clear();
    m_seen.clear();
    m_stamp = 0;
}

void ShapeGrid::cellsOf(const QRect &rect, int &c0, int &r0, int &c1, int &r1) const
{
    // At least 1, so an empty image size cannot divide by zero.
    const int w = std::max(1, m_size.width());
    const int h = std::max(1, m_size.height());
    // Widen in 64 bits: a rectangle may reach far past the image.
    const auto column = [w](int x) { return int(std::clamp<qint64>(qint64(x) * kColumns / w, 0, kColumns - 1)); };
    // At width 1920, x = 100 gives column 1, while x = 2500 gives 41 and is clamped to 31. Filing
    // and queries clamp alike, so rectangles that meet share a cell even outside the image.
    const auto row = [h](int y) { return int(std::clamp<qint64>(qint64(y) * kRows / h, 0, kRows - 1)); };
    c0 = column(rect.left());
    c1 = column(rect.right());
    r0 = row(rect.top());
    r1 = row(rect.bottom());
}

QRect ShapeGrid::rectOf(int slot) const
{
    return slot >= 0 && slot < int(m_rects.size()) ? m_rects[size_t(slot)] : QRect();
}

void ShapeGrid::place(int slot, const QRect &rect)
{
    if (slot < 0 || m_cells.empty())
        return;
    // Slots skipped by the growth get null rectangles, which count as not filed.
    if (slot >= int(m_rects.size()))
        m_rects.resize(size_t(slot) + 1);
    QRect &filed = m_rects[size_t(slot)];
    int c0, r0, c1, r1;
    // The old rectangle leads back to the same cells, since m_size changes only in reset, which
    // also empties them.
    if (!filed.isEmpty()) {
        cellsOf(filed, c0, r0, c1, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                std::vector<int> &list = cell(c, r);
                list.erase(std::remove(list.begin(), list.end(), slot), list.end());
            }
    }
    filed = rect;
    if (rect.isEmpty())
        return;
    cellsOf(rect, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            cell(c, r).push_back(slot);
}

std::vector<int> ShapeGrid::slotsIn(const QRect &area) const
{
    std::vector<int> found;
    if (area.isEmpty() || m_cells.empty())
        return found;
    if (m_seen.size() < m_rects.size())
        m_seen.resize(m_rects.size(), 0);
    // A new stamp unmarks all slots at once; when the counter wraps to 0, old marks could match
    // again, so they are wiped.
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    int c0, r0, c1, r1;
    cellsOf(area, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (int slot : cell(c, r)) {
                if (m_seen[size_t(slot)] == m_stamp)
                    continue;
                m_seen[size_t(slot)] = m_stamp;
                if (m_rects[size_t(slot)].intersects(area))
                    found.push_back(slot);
            }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<int> ShapeGrid::slotsMeeting(const QRect &area) const
{
    std::vector<int> found;
    if (area.isEmpty() || m_cells.empty())
        return found;
    int c0, r0, c1, r1;
    cellsOf(area, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (int slot : cell(c, r))
                if (m_rects[size_t(slot)].intersects(area))
                    found.push_back(slot);
    std::sort(found.begin(), found.end());
    // A rectangle across 2 by 2 cells can be found four times; sorting has put the repeats side by
    // side.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool ShapeGrid::anyAfter(int slot, const QRect &area) const
{
    if (area.isEmpty() || m_cells.empty())
        return false;
    int c0, r0, c1, r1;
    cellsOf(area, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (int other : cell(c, r))
                if (other > slot && m_rects[size_t(other)].intersects(area))
                    return true;
    return false;
}
