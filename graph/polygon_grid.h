// The broad phase of line of sight: a uniform grid over the polygons' boxes,
// so that a segment is tested only against the polygons whose box lies near
// its path.
#pragma once

#include <algorithm>
#include <vector>

#include "geometry/vector.h"
#include "graph/sight_snapshot.h"

class PolygonGrid {
public:
    // How far from a polygon's box a segment's path still counts as near it.
    // A side can only block a segment at a crossing point within
    // CROSSING_TOLERANCE of both, and for coordinates within GRID_LIMIT the
    // rounding of that point and of the path stays far below this.
    static constexpr double NEAR = 1.0;
    // Polygons with a coordinate beyond this (or NaN) are asked about every
    // segment, and segments with such an end ask every polygon.
    static constexpr double GRID_LIMIT = 1e6;

    // Over the snapshot's polygons; immutable afterwards, so threads may share it.
    explicit PolygonGrid(const SightSnapshot& snapshot);

    // Calls ask(polygon) for every polygon whose box may lie near the path
    // from a to b, until one call returns true, and says whether one did. A
    // polygon may be offered more than once.
    template <typename Ask>
    bool anyNearPath(const Vector& a, const Vector& b, Ask ask) const;

private:
    int columnOf(double x) const;
    int rowOf(double y) const;
    template <typename Ask>
    bool anyInCell(int column, int row, Ask& ask) const;
    template <typename Ask>
    bool anyOf(const std::vector<int>& polygons, Ask& ask) const;

    int polygonCount = 0;
    double left = 0;
    double bottom = 0;
    double cellSize = 1;
    int columns = 0;
    int rows = 0;
    // The polygons whose box, widened by NEAR, overlaps each cell, row by
    // row: cell k holds cellPolygons[cellStart[k] .. cellStart[k + 1]).
    std::vector<int> cellStart;
    std::vector<int> cellPolygons;
    // Polygons too far out for the grid.
    std::vector<int> offGrid;
};

// True when every coordinate of the point is a number within GRID_LIMIT.
bool onGrid(const Vector& p);

// Both take coordinates within GRID_LIMIT + NEAR, so the quotient is a small
// number. Clamped first, it is never negative, and the conversion's
// truncation is the floor: a quotient between -1 and 0 goes to cell 0
// either way. Inline, since every question walks its cells with them.
inline int PolygonGrid::columnOf(double x) const
{
    return static_cast<int>(std::clamp((x - left) / cellSize, 0.0, static_cast<double>(columns - 1)));
}

inline int PolygonGrid::rowOf(double y) const
{
    return static_cast<int>(std::clamp((y - bottom) / cellSize, 0.0, static_cast<double>(rows - 1)));
}

template <typename Ask>
bool PolygonGrid::anyOf(const std::vector<int>& polygons, Ask& ask) const
{
    for (const int polygon : polygons) {
        if (ask(polygon)) {
            return true;
        }
    }
    return false;
}

template <typename Ask>
bool PolygonGrid::anyInCell(int column, int row, Ask& ask) const
{
    const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns)
        + static_cast<std::size_t>(column);
    for (int k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
        if (ask(cellPolygons[static_cast<std::size_t>(k)])) {
            return true;
        }
    }
    return false;
}

template <typename Ask>
bool PolygonGrid::anyNearPath(const Vector& a, const Vector& b, Ask ask) const
{
    if (!onGrid(a) || !onGrid(b)) {
        for (int polygon = 0; polygon < polygonCount; ++polygon) {
            if (ask(polygon)) {
                return true;
            }
        }
        return false;
    }
    if (anyOf(offGrid, ask)) {
        return true;
    }
    if (columns == 0) {
        return false;
    }
    // Column by column from a's end, the rows that the path's y covers within
    // the column, widened by NEAR, also from a's end: what blocks a segment
    // most often lies near the end it starts from.
    const double ax = a.getX();
    const double ay = a.getY();
    const double bx = b.getX();
    const double by = b.getY();
    const double minX = std::min(ax, bx);
    const double maxX = std::max(ax, bx);
    const double slope = maxX > minX ? (by - ay) / (bx - ax) : 0.0;
    const bool rightwards = ax <= bx;
    const bool upwards = ay <= by;
    const int leftColumn = columnOf(minX - NEAR);
    const int rightColumn = columnOf(maxX + NEAR);
    for (int k = 0; k <= rightColumn - leftColumn; ++k) {
        const int column = rightwards ? leftColumn + k : rightColumn - k;
        const double fromX = std::max(minX, left + column * cellSize);
        const double toX = std::min(maxX, left + (column + 1) * cellSize);
        double lowY = std::min(ay, by);
        double highY = std::max(ay, by);
        if (maxX > minX && fromX <= toX) {
            const double y1 = ay + (fromX - ax) * slope;
            const double y2 = ay + (toX - ax) * slope;
            lowY = std::max(lowY, std::min(y1, y2));
            highY = std::min(highY, std::max(y1, y2));
        }
        const int bottomRow = rowOf(lowY - NEAR);
        const int topRow = rowOf(highY + NEAR);
        for (int j = 0; j <= topRow - bottomRow; ++j) {
            if (anyInCell(column, upwards ? bottomRow + j : topRow - j, ask)) {
                return true;
            }
        }
    }
    return false;
}
