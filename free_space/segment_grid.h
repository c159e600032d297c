// A uniform grid over the plane's busy part that finds the items (segments,
// points, boxes) near a segment. It only narrows what is tested: the cells
// are found conservatively (each range of cells widened by a margin far
// above the rounding of the walk), and exact tests decide.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "geometry/point2.h"

namespace free_space {

struct Box {
    Point2 low;
    Point2 high;
};

class SegmentGrid {
public:
    SegmentGrid() = default;
    // A grid over `extent` of about `cells` cells.
    SegmentGrid(const Box& extent, std::size_t cells);

    // Item `item` along the closed segment from a to b (a == b: a point).
    void addSegment(int item, const Point2& a, const Point2& b);
    void addBox(int item, const Box& box);
    // Makes the lists the queries read; items are added before.
    void seal();

    // visit(item) for every item added in a cell near the segment from a to
    // b, the cells nearer a first, until visit returns true; an item may
    // come more than once. True when a visit did.
    template <typename Visit>
    bool forEachNear(const Point2& a, const Point2& b, Visit&& visit) const
    {
        return forEachCell(a, b, [&](int cell) {
            for (int k = start[cell]; k < start[cell + 1]; ++k) {
                if (visit(items[k])) {
                    return true;
                }
            }
            return false;
        });
    }

private:
    // Where x and y fall in cells, as fractions.
    double columnAt(double x) const { return (x - extent.low.x) / cellWidth; }
    double rowAt(double y) const { return (y - extent.low.y) / cellHeight; }
    int clampedColumn(double at) const;
    int clampedRow(double at) const;
    template <typename Cell>
    bool forEachCell(const Point2& a, const Point2& b, Cell&& cell) const;

    Box extent{};
    int columns = 1;
    int rows = 1;
    double cellWidth = 1;
    double cellHeight = 1;
    std::vector<std::pair<int, int>> pending;
    std::vector<int> start{0, 0};
    std::vector<int> items;
};

// Far above the rounding of a few operations on the cell fractions, far
// below a cell.
constexpr double GRID_MARGIN = 0x1p-20;

template <typename Cell>
bool SegmentGrid::forEachCell(const Point2& a, const Point2& b, Cell&& cell) const
{
    const double ua = columnAt(a.x);
    const double va = rowAt(a.y);
    const double ub = columnAt(b.x);
    const double vb = rowAt(b.y);
    const auto margin = [](double u, double v) { return GRID_MARGIN * (1 + std::fabs(u) + std::fabs(v)); };
    const double m = margin(ua, va) + margin(ub, vb);
    const int firstColumn = clampedColumn(std::min(ua, ub) - m);
    const int lastColumn = clampedColumn(std::max(ua, ub) + m);
    const int step = ua <= ub ? 1 : -1;
    const int from = step > 0 ? firstColumn : lastColumn;
    const int to = step > 0 ? lastColumn : firstColumn;
    const double du = ub - ua;
    const double dv = vb - va;
    // A segment so steep beside a cell that its rows over a column cannot
    // be told closely: the whole of its rows in each column.
    const bool steep = !(std::fabs(dv) * GRID_MARGIN < std::fabs(du)) || du == 0;
    for (int c = from;; c += step) {
        double low = std::min(va, vb);
        double high = std::max(va, vb);
        if (!steep) {
            // v = va + (u - ua) * dv / du over this column, the column a
            // margin wider.
            const double u0 = std::max(std::min(ua, ub), c - m);
            const double u1 = std::min(std::max(ua, ub), c + 1 + m);
            const double v0 = va + (u0 - ua) * (dv / du);
            const double v1 = va + (u1 - ua) * (dv / du);
            low = std::max(low, std::min(v0, v1));
            high = std::min(high, std::max(v0, v1));
        }
        const int bottom = clampedRow(low - m);
        const int top = clampedRow(high + m);
        const bool up = dv >= 0;
        for (int r = up ? bottom : top; up ? r <= top : r >= bottom; r += up ? 1 : -1) {
            if (cell(r * columns + c)) {
                return true;
            }
        }
        if (c == to) {
            return false;
        }
    }
}

} // namespace free_space
