// The grid's cells and their lists of items.
#include "free_space/segment_grid.h"

#include <cmath>

namespace free_space {

SegmentGrid::SegmentGrid(const Box& extent, std::size_t cells) : extent(extent)
{
    const double width = extent.high.x - extent.low.x;
    const double height = extent.high.y - extent.low.y;
    const double side = std::sqrt(static_cast<double>(std::max<std::size_t>(1, cells)));
    columns = std::max(1, std::min(4096, static_cast<int>(side)));
    rows = columns;
    cellWidth = width > 0 ? width / columns : 1;
    cellHeight = height > 0 ? height / rows : 1;
    if (!std::isfinite(cellWidth) || !std::isfinite(cellHeight)) {
        // The extent's width overflows: one cell holds everything.
        columns = rows = 1;
        cellWidth = cellHeight = 1;
    }
}

int SegmentGrid::column(double x) const
{
    const double at = std::floor((x - extent.low.x) / cellWidth);
    if (!(at >= 0)) {
        return 0;
    }
    return at >= columns ? columns - 1 : static_cast<int>(at);
}

int SegmentGrid::row(double y) const
{
    const double at = std::floor((y - extent.low.y) / cellHeight);
    if (!(at >= 0)) {
        return 0;
    }
    return at >= rows ? rows - 1 : static_cast<int>(at);
}

void SegmentGrid::addSegment(int item, const Point2& a, const Point2& b)
{
    forEachCell(a, b, [&](int cell) { pending.emplace_back(cell, item); });
}

void SegmentGrid::addBox(int item, const Box& box)
{
    const int c0 = std::max(0, column(box.low.x) - 1);
    const int c1 = std::min(columns - 1, column(box.high.x) + 1);
    const int r0 = std::max(0, row(box.low.y) - 1);
    const int r1 = std::min(rows - 1, row(box.high.y) + 1);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            pending.emplace_back(r * columns + c, item);
        }
    }
}

void SegmentGrid::seal()
{
    std::sort(pending.begin(), pending.end());
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    start.assign(static_cast<std::size_t>(columns) * rows + 1, 0);
    items.clear();
    items.reserve(pending.size());
    for (const auto& [cell, item] : pending) {
        ++start[cell + 1];
        items.push_back(item);
    }
    for (std::size_t k = 1; k < start.size(); ++k) {
        start[k] += start[k - 1];
    }
    pending.clear();
    pending.shrink_to_fit();
}

} // namespace free_space
