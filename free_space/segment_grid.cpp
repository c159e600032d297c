// The grid's cells and their lists of items.
#include "free_space/segment_grid.h"

#include <cmath>

namespace free_space {

// Places items in the cells of a uniform grid and packs them so that a query reads one cell's
// items as a consecutive run. addSegment and addBox collect (cell, item) pairs in pending, and
// seal turns them into start and items, so it must follow the last addition and precede the
// queries; a second seal discards what the first packed. Cells are numbered row by row.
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

int SegmentGrid::clampedColumn(double at) const
{
    const double cell = std::floor(at);
    // The negated test also sends NaN to column 0, and comparing as doubles before the cast keeps
    // a huge value from overflowing int. With 8 columns, 9.5 gives 7.
    if (!(cell >= 0)) {
        return 0;
    }
    return cell >= columns ? columns - 1 : static_cast<int>(cell);
}

int SegmentGrid::clampedRow(double at) const
{
    const double cell = std::floor(at);
    if (!(cell >= 0)) {
        return 0;
    }
    return cell >= rows ? rows - 1 : static_cast<int>(cell);
}

void SegmentGrid::addSegment(int item, const Point2& a, const Point2& b)
{
    forEachCell(a, b, [&](int cell) {
        pending.emplace_back(cell, item);
        return false;
    });
}

void SegmentGrid::addBox(int item, const Box& box)
{
    const double m = GRID_MARGIN * (1 + std::fabs(columnAt(box.low.x)) + std::fabs(rowAt(box.low.y)))
                     + GRID_MARGIN * (1 + std::fabs(columnAt(box.high.x)) + std::fabs(rowAt(box.high.y)));
    const int c0 = clampedColumn(columnAt(box.low.x) - m);
    const int c1 = clampedColumn(columnAt(box.high.x) + m);
    const int r0 = clampedRow(rowAt(box.low.y) - m);
    const int r1 = clampedRow(rowAt(box.high.y) + m);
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
    // Counts go one place up so that the running sum makes start[cell] the beginning of that
    // cell's run: pairs (0,5), (0,7), (2,5) on 4 cells count as 0 2 0 1 0 and become 0 2 2 3 3.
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
