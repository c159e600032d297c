#include "graph/sight_grid.h"

#include <algorithm>
#include <cmath>


namespace {

// About this many cells per polygon, and never more than this many a side.
constexpr double CELLS_PER_POLYGON = 2.0;
constexpr int MAX_CELLS_PER_SIDE = 1024;

struct Box {
    double minX, minY, maxX, maxY;
};

Box widenedBox(const SightScene::Polygon& polygon)
{
    return Box{polygon.minX - SightGrid::REACH_MARGIN, polygon.minY - SightGrid::REACH_MARGIN,
               polygon.maxX + SightGrid::REACH_MARGIN, polygon.maxY + SightGrid::REACH_MARGIN};
}

} // namespace

SightGrid::SightGrid(const SightScene& scene) : scene(scene)
{
    const int count = scene.polygonCount();
    testedBy.assign(static_cast<std::size_t>(count), 0);
    if (count == 0) {
        return;
    }
    std::vector<Box> boxes;
    Box all = widenedBox(scene.polygon(0));
    for (int i = 0; i < count; ++i) {
        const Box box = widenedBox(scene.polygon(i));
        boxes.push_back(box);
        all = Box{std::min(all.minX, box.minX), std::min(all.minY, box.minY), std::max(all.maxX, box.maxX),
                  std::max(all.maxY, box.maxY)};
    }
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
bool clearlyBesideTheLine(const SightScene::Side* sides, int count, const SightScene::Point& a, double dx,
                          double dy, double reach)
{
    int side = 0;
    for (int k = 0; k < count; ++k) {
        const double offsetX = sides[k].from.x - a.x;
        const double offsetY = sides[k].from.y - a.y;
        const double cross = dx * offsetY - dy * offsetX;
        const int sign = cross > reach ? 1 : cross < -reach ? -1 : 0;
        if (sign == 0 || (side != 0 && sign != side)) {
            return false;
        }
        side = sign;
    }
    return true;
}

} // namespace

bool SightGrid::testCell(int column, int row, const SightScene::Segment& segment)
{
    const std::size_t cell =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    for (int k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
        const int polygon = cellPolygons[static_cast<std::size_t>(k)];
        if (testedBy[static_cast<std::size_t>(polygon)] == query) {
            continue;
        }
        if (testPolygon(polygon, segment)) {
            return true;
        }
    }
    return false;
}

bool SightGrid::testPolygon(int polygon, const SightScene::Segment& segment)
{
    testedBy[static_cast<std::size_t>(polygon)] = query;
    const SightScene::Point& a = segment.a;
    const double dx = directionX;
    const double dy = directionY;
    // The cheapest rejection first: the segment wholly beyond an edge of the
    // polygon's box.
    if (scene.outsideBox(polygon, segment)
        || clearlyBesideTheLine(scene.sidesOf(polygon), scene.polygon(polygon).sideCount, a, dx, dy, reach)) {
        return false;
    }
    // A side that keeps more than REACH_MARGIN away from the segment's line,
    // or lies wholly that far behind a or beyond b, cannot hold a crossing
    // point within the crossing tolerance of both: no need to work it out.
    const double lengthSquared = dx * dx + dy * dy;
    const double limit = reach;
    const auto cannotCross = [=](const SightScene::Side& side) {
        const double fx = side.from.x - a.x;
        const double fy = side.from.y - a.y;
        const double tx = side.to.x - a.x;
        const double ty = side.to.y - a.y;
        const double besideFrom = dx * fy - dy * fx;
        const double besideTo = dx * ty - dy * tx;
        if ((besideFrom > limit && besideTo > limit) || (besideFrom < -limit && besideTo < -limit)) {
            return true;
        }
        const double alongFrom = dx * fx + dy * fy;
        const double alongTo = dx * tx + dy * ty;
        return (alongFrom < -limit && alongTo < -limit)
            || (alongFrom > lengthSquared + limit && alongTo > lengthSquared + limit);
    };
    const int crossing = scene.crossingSideUnless(polygon, segment, cannotCross);
    if (crossing >= 0) {
        lastBlockingSide = crossing;
        return true;
    }
    return false;
}

bool SightGrid::anyPolygonCrosses(const SightScene::Segment& segment, int polygonOfA, int polygonOfB)
{
    if (columns == 0) {
        return false;
    }
    if (++query == 0) {
        std::fill(testedBy.begin(), testedBy.end(), 0);
        query = 1;
    }
    directionX = segment.b.x - segment.a.x;
    directionY = segment.b.y - segment.a.y;
    // |direction x offset| is the distance from the line times |direction|.
    reach = REACH_MARGIN * std::sqrt(directionX * directionX + directionY * directionY);
    // One side often blocks many segments in a row, and a segment from a
    // corner most often runs into the corner's own polygon.
    if (lastBlockingSide >= 0) {
        const SightScene::Side& side = scene.side(lastBlockingSide);
        if (!scene.outsideBox(side.polygon, segment) && SightScene::sideCrosses(side, segment)) {
            return true;
        }
    }
    const int lastBlocker = lastBlockingSide >= 0 ? scene.side(lastBlockingSide).polygon : -1;
    for (const int likely : {polygonOfA, polygonOfB, lastBlocker}) {
        if (likely >= 0 && testedBy[static_cast<std::size_t>(likely)] != query && testPolygon(likely, segment)) {
            return true;
        }
    }
    const double ax = segment.a.x;
    const double ay = segment.a.y;
    const double bx = segment.b.x;
    const double by = segment.b.y;
    // An end at NaN or infinity has no place on the grid: every polygon is
    // asked.
    if (!(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by))) {
        for (int polygon = 0; polygon < scene.polygonCount(); ++polygon) {
            if (testedBy[static_cast<std::size_t>(polygon)] != query && scene.crosses(polygon, segment)) {
                return true;
            }
        }
        return false;
    }
    // Column by column along the segment, the rows its y covers within the
    // column, widened by the margin.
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
            if (testCell(column, row, segment)) {
                return true;
            }
        }
    }
    return false;
}
