#include "graph/sight_grid.h"

#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "world/poly.h"

namespace {

// About this many cells per polygon, and never more than this many a side.
constexpr double CELLS_PER_POLYGON = 2.0;
constexpr int MAX_CELLS_PER_SIDE = 1024;

struct Box {
    double minX, minY, maxX, maxY;
};

Box widenedBox(const Poly& poly)
{
    return Box{poly.getMin().getX() - SightGrid::REACH_MARGIN, poly.getMin().getY() - SightGrid::REACH_MARGIN,
               poly.getMax().getX() + SightGrid::REACH_MARGIN, poly.getMax().getY() + SightGrid::REACH_MARGIN};
}

} // namespace

SightGrid::SightGrid()
{
    const int count = g_polys.getLength();
    testedBy.assign(static_cast<std::size_t>(count), 0);
    if (count == 0) {
        return;
    }
    std::vector<Box> boxes;
    Box all = widenedBox(*g_polys.get(0));
    for (int i = 0; i < count; ++i) {
        const Poly& poly = *g_polys.get(i);
        cornerStart.push_back(static_cast<int>(corners.size() / 2));
        for (int k = 0; k < poly.getCount(); ++k) {
            corners.push_back(poly.getVertex(k).getX());
            corners.push_back(poly.getVertex(k).getY());
        }
        const Box box = widenedBox(poly);
        boxes.push_back(box);
        all = Box{std::min(all.minX, box.minX), std::min(all.minY, box.minY), std::max(all.maxX, box.maxX),
                  std::max(all.maxY, box.maxY)};
    }
    cornerStart.push_back(static_cast<int>(corners.size() / 2));
    const double width = all.maxX - all.minX;
    const double height = all.maxY - all.minY;
    cellSize = std::max({std::sqrt(width * height / (CELLS_PER_POLYGON * count)), width / MAX_CELLS_PER_SIDE,
                         height / MAX_CELLS_PER_SIDE, 1.0});
    perCell = 1.0 / cellSize;
    left = all.minX;
    bottom = all.minY;
    columns = std::min(MAX_CELLS_PER_SIDE, static_cast<int>(width / cellSize) + 1);
    rows = std::min(MAX_CELLS_PER_SIDE, static_cast<int>(height / cellSize) + 1);

    // Count, then fill, each cell's polygons in index order.
    const std::size_t cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    std::vector<int> filled(cellCount + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const Box& box = boxes[static_cast<std::size_t>(i)];
            for (int row = rowOf(box.minY); row <= rowOf(box.maxY); ++row) {
                for (int column = columnOf(box.minX); column <= columnOf(box.maxX); ++column) {
                    const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns)
                        + static_cast<std::size_t>(column);
                    if (pass == 0) {
                        ++filled[cell + 1];
                    } else {
                        cellPolygons[static_cast<std::size_t>(filled[cell]++)] = i;
                    }
                }
            }
        }
        if (pass == 0) {
            for (std::size_t cell = 0; cell < cellCount; ++cell) {
                filled[cell + 1] += filled[cell];
            }
            cellStart = filled;
            cellPolygons.assign(static_cast<std::size_t>(filled[cellCount]), 0);
        }
    }
}

int SightGrid::columnOf(double x) const
{
    const double column = std::floor((x - left) * perCell);
    return static_cast<int>(std::clamp(column, 0.0, static_cast<double>(columns - 1)));
}

int SightGrid::rowOf(double y) const
{
    const double row = std::floor((y - bottom) * perCell);
    return static_cast<int>(std::clamp(row, 0.0, static_cast<double>(rows - 1)));
}

namespace {

// Every corner of the polygon lies more than REACH_MARGIN from the segment's
// line, all on one side. Then every side keeps that far from the line, and
// the two lines meet, if at all, at least that far beyond the side's end: no
// crossing point can fall within the crossing tolerance of the side.
bool clearlyBesideTheLine(const double* corners, int count, const Vector& a, const Vector& direction,
                          double reach)
{
    int side = 0;
    for (int k = 0; k < count; ++k) {
        const double offsetX = corners[2 * k] - a.getX();
        const double offsetY = corners[2 * k + 1] - a.getY();
        const double cross = direction.getX() * offsetY - direction.getY() * offsetX;
        const int sign = cross > reach ? 1 : cross < -reach ? -1 : 0;
        if (sign == 0 || (side != 0 && sign != side)) {
            return false;
        }
        side = sign;
    }
    return true;
}

} // namespace

bool SightGrid::testCell(int column, int row, const Vector& a, const Vector& b)
{
    const std::size_t cell =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    for (int k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
        const int polygon = cellPolygons[static_cast<std::size_t>(k)];
        if (testedBy[static_cast<std::size_t>(polygon)] == query) {
            continue;
        }
        if (testPolygon(polygon, a, b)) {
            return true;
        }
    }
    return false;
}

bool SightGrid::testPolygon(int polygon, const Vector& a, const Vector& b)
{
    testedBy[static_cast<std::size_t>(polygon)] = query;
    const int first = cornerStart[static_cast<std::size_t>(polygon)];
    const int count = cornerStart[static_cast<std::size_t>(polygon) + 1] - first;
    if (clearlyBesideTheLine(&corners[2 * static_cast<std::size_t>(first)], count, a, direction, reach)) {
        return false;
    }
    // A side that keeps more than REACH_MARGIN away from the segment's line,
    // or lies wholly that far behind a or beyond b, cannot hold a crossing
    // point within the crossing tolerance of both: no need to work it out.
    const double ax = a.getX();
    const double ay = a.getY();
    const double dx = direction.getX();
    const double dy = direction.getY();
    const double lengthSquared = dx * dx + dy * dy;
    const auto cannotCross = [=](const Vector& from, const Vector& to) {
        const double fx = from.getX() - ax;
        const double fy = from.getY() - ay;
        const double tx = to.getX() - ax;
        const double ty = to.getY() - ay;
        const double besideFrom = dx * fy - dy * fx;
        const double besideTo = dx * ty - dy * tx;
        if ((besideFrom > reach && besideTo > reach) || (besideFrom < -reach && besideTo < -reach)) {
            return true;
        }
        const double alongFrom = dx * fx + dy * fy;
        const double alongTo = dx * tx + dy * ty;
        return (alongFrom < -reach && alongTo < -reach)
            || (alongFrom > lengthSquared + reach && alongTo > lengthSquared + reach);
    };
    return g_polys.get(polygon)->crossesSegmentUnless(a, b, cannotCross);
}

bool SightGrid::anyPolygonCrosses(const Vector& a, const Vector& b, int polygonOfA, int polygonOfB)
{
    if (columns == 0) {
        return false;
    }
    if (++query == 0) {
        std::fill(testedBy.begin(), testedBy.end(), 0);
        query = 1;
    }
    direction = b - a;
    // |direction x offset| is the distance from the line times |direction|.
    reach = REACH_MARGIN * direction.length();
    // A segment from a corner most often runs into the corner's own polygon.
    for (const int own : {polygonOfA, polygonOfB}) {
        if (own >= 0 && testedBy[static_cast<std::size_t>(own)] != query && testPolygon(own, a, b)) {
            return true;
        }
    }
    // Column by column along the segment, the rows its y covers within the
    // column, widened by the margin.
    const double ax = a.getX();
    const double ay = a.getY();
    const double bx = b.getX();
    const double by = b.getY();
    const double minX = std::min(ax, bx);
    const double maxX = std::max(ax, bx);
    const int firstColumn = columnOf(minX - REACH_MARGIN);
    const int lastColumn = columnOf(maxX + REACH_MARGIN);
    const double slope = maxX > minX ? (by - ay) / (bx - ax) : 0.0;
    for (int column = firstColumn; column <= lastColumn; ++column) {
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
        for (int row = rowOf(lowY - REACH_MARGIN); row <= rowOf(highY + REACH_MARGIN); ++row) {
            if (testCell(column, row, a, b)) {
                return true;
            }
        }
    }
    return false;
}
