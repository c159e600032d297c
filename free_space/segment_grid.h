// A uniform grid over the plane's busy part that finds the items (segments,
// points, boxes) near a segment. It only narrows what is tested: the cells
// are found conservatively (a cell more on every side than the rounded walk
// needs), and exact tests decide.
#pragma once

#include <algorithm>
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
    // b; an item may come more than once.
    template <typename Visit>
    void forEachNear(const Point2& a, const Point2& b, Visit&& visit) const
    {
        forEachCell(a, b, [&](int cell) {
            for (int k = start[cell]; k < start[cell + 1]; ++k) {
                visit(items[k]);
            }
        });
    }

private:
    int column(double x) const;
    int row(double y) const;
    template <typename Cell>
    void forEachCell(const Point2& a, const Point2& b, Cell&& cell) const;

    Box extent{};
    int columns = 1;
    int rows = 1;
    double cellWidth = 1;
    double cellHeight = 1;
    std::vector<std::pair<int, int>> pending;
    std::vector<int> start{0, 0};
    std::vector<int> items;
};

template <typename Cell>
void SegmentGrid::forEachCell(const Point2& a, const Point2& b, Cell&& cell) const
{
    const Point2& left = a.x <= b.x ? a : b;
    const Point2& right = a.x <= b.x ? b : a;
    const int first = std::max(0, column(left.x) - 1);
    const int last = std::min(columns - 1, column(right.x) + 1);
    for (int c = first; c <= last; ++c) {
        double low = std::min(a.y, b.y);
        double high = std::max(a.y, b.y);
        // The segment's heights over this column and half a cell beyond on
        // each side, rounded: the extra cell above and below covers the
        // rounding, unless the segment is so tall beside a cell that it
        // might not, when the column is taken whole.
        const double rise = high - low;
        if (left.x != right.x && rise * 0x1p-40 < cellHeight) {
            const double x0 = std::max(left.x, extent.low.x + cellWidth * c - cellWidth / 2);
            const double x1 = std::min(right.x, extent.low.x + cellWidth * (c + 1) + cellWidth / 2);
            const double slope = (right.y - left.y) / (right.x - left.x);
            const double y0 = left.y + (x0 - left.x) * slope;
            const double y1 = left.y + (x1 - left.x) * slope;
            const double clippedLow = std::max(low, std::min(y0, y1));
            const double clippedHigh = std::min(high, std::max(y0, y1));
            if (clippedLow <= clippedHigh) {
                low = clippedLow;
                high = clippedHigh;
            }
        }
        const int bottom = std::max(0, row(low) - 1);
        const int top = std::min(rows - 1, row(high) + 1);
        for (int r = bottom; r <= top; ++r) {
            cell(r * columns + c);
        }
    }
}

} // namespace free_space
