/*
 * Builds the grid's cell lists from a snapshot of polygons. The constructor sets aside polygons
 * that are out of range, sizes the cells from the extent of the remaining boxes, then fills the
 * lists in two passes, one counting and one placing. Queries need both results, since a polygon
 * set aside appears in no cell.
 */
#include "graph/polygon_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// About this many cells per polygon, and never more than this many a side.
constexpr double CELLS_PER_POLYGON = 2.0;
constexpr int MAX_CELLS_PER_SIDE = 1024;

struct Box {
    double minX;
    double minY;
    double maxX;
    double maxY;
};

Box nearBox(const SightSnapshot::Polygon& polygon)
{
    return Box{polygon.min.getX() - PolygonGrid::NEAR, polygon.min.getY() - PolygonGrid::NEAR,
               polygon.max.getX() + PolygonGrid::NEAR, polygon.max.getY() + PolygonGrid::NEAR};
}

} // namespace

bool onGrid(const Vector& p)
{
    return std::fabs(p.getX()) <= PolygonGrid::GRID_LIMIT && std::fabs(p.getY()) <= PolygonGrid::GRID_LIMIT;
}

PolygonGrid::PolygonGrid(const SightSnapshot& snapshot) : polygonCount(snapshot.polygonCount())
{
    std::vector<int> gridded;
    std::vector<Box> boxes;
    for (int i = 0; i < polygonCount; ++i) {
        const SightSnapshot::Polygon& polygon = snapshot.polygon(i);
        bool inRange = onGrid(polygon.min) && onGrid(polygon.max);
        // A NaN corner leaves the box as it is but fails its own side tests:
        // such a polygon is asked every time.
        for (int k = polygon.firstSide; inRange && k < polygon.firstSide + polygon.sideCount; ++k) {
            inRange = onGrid(snapshot.side(k).segment.from);
        }
        if (inRange) {
            gridded.push_back(i);
            boxes.push_back(nearBox(polygon));
        } else {
            offGrid.push_back(i);
        }
    }
    // Leaves columns at 0, which anyNearPath checks before it looks up a cell.
    if (gridded.empty()) {
        return;
    }
    Box all = boxes.front();
    for (const Box& box : boxes) {
        all = Box{std::min(all.minX, box.minX), std::min(all.minY, box.minY), std::max(all.maxX, box.maxX),
                  std::max(all.maxY, box.maxY)};
    }
    const double width = all.maxX - all.minX;
    const double height = all.maxY - all.minY;
    // The side of a square cell that gives about two cells per polygon: 200 polygons over 4000 by
    // 1000 give sqrt(4000000 / 400) = 100, hence 41 columns and 11 rows.
    const double perPolygon = std::sqrt(width * height / (CELLS_PER_POLYGON * static_cast<double>(gridded.size())));
    cellSize = std::max({perPolygon, width / MAX_CELLS_PER_SIDE, height / MAX_CELLS_PER_SIDE, 1.0});
    left = all.minX;
    bottom = all.minY;
    // The + 1 covers the partial last cell. A width of exactly 1024 cells would give 1025, so it
    // is capped, and columnOf puts the far edge in the last column.
    columns = std::min(MAX_CELLS_PER_SIDE, static_cast<int>(width / cellSize) + 1);
    rows = std::min(MAX_CELLS_PER_SIDE, static_cast<int>(height / cellSize) + 1);

    // Count each cell's polygons, then fill the cells in polygon order.
    const std::size_t cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    std::vector<int> filled(cellCount + 1, 0);
    const auto forEachCell = [this](const Box& box, auto visit) {
        for (int row = rowOf(box.minY); row <= rowOf(box.maxY); ++row) {
            for (int column = columnOf(box.minX); column <= columnOf(box.maxX); ++column) {
                visit(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns)
                      + static_cast<std::size_t>(column));
            }
        }
    };
    for (const Box& box : boxes) {
        forEachCell(box, [&filled](std::size_t cell) { ++filled[cell + 1]; });
    }
    // Turns counts into start offsets: counts 2, 0, 3 become 0, 2, 2, 5.
    for (std::size_t cell = 0; cell < cellCount; ++cell) {
        filled[cell + 1] += filled[cell];
    }
    // Copied before the filling below, which advances filled as each cell's write position.
    cellStart = filled;
    cellPolygons.assign(static_cast<std::size_t>(filled[cellCount]), 0);
    // boxes[k] belongs to polygon gridded[k]; going up in k keeps each cell's polygons in
    // increasing order.
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        forEachCell(boxes[k], [&](std::size_t cell) { cellPolygons[static_cast<std::size_t>(filled[cell]++)] = gridded[k]; });
    }
}
