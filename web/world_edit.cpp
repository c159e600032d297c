/*
 * Edits the obstacles in g_polys and answers questions about them. An index from obstacleAt serves
 * moveObstacle or removeObstacle, but goes stale once an obstacle before it, or the one it names,
 * is removed. Adding shapes random candidates, with the caller's generator swapped in as the
 * random source, until one clears the start, the goal and every obstacle.
 */
#include "web/world_edit.h"

#include <memory>
#include <vector>

#include "app/globals.h"
#include "app/program_world.h"
#include "world/poly.h"

namespace explore {
namespace {

constexpr int TRIES = 100;

std::vector<Vector> cornersOf(const Poly& poly)
{
    std::vector<Vector> corners;
    for (int k = 0; k < poly.getCount(); ++k) {
        corners.push_back(poly.getVertex(k));
    }
    return corners;
}

// Two convex polygons overlap or touch when a side of one crosses the other
// or a corner of either lies inside the other.
bool overlap(const Poly& a, const Poly& b)
{
    // The remainder closes the outline: with 4 corners, k = 3 pairs corner 3 with corner 0. A
    // lying wholly inside b crosses no side, so the corner test catches it.
    for (int k = 0; k < a.getCount(); ++k) {
        const Vector from = a.getVertex(k);
        const Vector to = a.getVertex((k + 1) % a.getCount());
        if (b.contains(from) || b.crossesSegment(from, to)) {
            return true;
        }
    }
    // Side crossings are settled by now; what is left is b lying wholly inside a, which only b's
    // corners show.
    for (int k = 0; k < b.getCount(); ++k) {
        if (a.contains(b.getVertex(k))) {
            return true;
        }
    }
    return false;
}

bool fits(const Poly& candidate)
{
    if (candidate.contains(g_start) || candidate.contains(g_goal)) {
        return false;
    }
    for (int i = 0; i < g_polys.getLength(); ++i) {
        if (overlap(candidate, *g_polys.get(i))) {
            return false;
        }
    }
    return true;
}

// The program's shaping code draws from a plain function; while an obstacle
// is added it draws from the panel's generator instead.
std::mt19937* g_drawingFrom = nullptr;

int drawFromPanel()
{
    // The generator gives 32 bits; dropping one leaves at most 2147483647, so the int is never
    // negative.
    return static_cast<int>((*g_drawingFrom)() >> 1);
}

class DrawingFrom {
public:
    explicit DrawingFrom(std::mt19937& generator) : previous(g_drawingFrom), source(setRandomSource(drawFromPanel))
    {
        g_drawingFrom = &generator;
    }
    ~DrawingFrom()
    {
        // The old source goes back first, so drawFromPanel is no longer installed when its
        // generator pointer is reset, to null for the outermost guard.
        setRandomSource(source);
        g_drawingFrom = previous;
    }
    DrawingFrom(const DrawingFrom&) = delete;
    DrawingFrom& operator=(const DrawingFrom&) = delete;

private:
    std::mt19937* previous;
    RandomSource source;
};

} // namespace

int cornerCount()
{
    int corners = 0;
    for (int i = 0; i < g_polys.getLength(); ++i) {
        corners += g_polys.get(i)->getCount();
    }
    return corners;
}

int obstacleAt(Vector point)
{
    for (int i = g_polys.getLength() - 1; i >= 0; --i) {
        if (g_polys.get(i)->contains(point)) {
            return i;
        }
    }
    return -1;
}

void moveObstacle(int index, double dx, double dy)
{
    Poly* poly = g_polys.get(index);
    if (poly == nullptr) {
        return;
    }
    const Vector by(dx, dy, 0);
    for (int k = 0; k < poly->getCount(); ++k) {
        poly->setVertex(k, poly->getVertex(k) + by);
    }
    // The bounds were worked out from the old corners, so they are renewed once all have moved.
    poly->computeBounds();
}

void removeObstacle(int index)
{
    if (g_polys.get(index) == nullptr) {
        return;
    }
    // The corners are copied out before the list is cleared, since the remaining obstacles are
    // rebuilt from them.
    std::vector<std::vector<Vector>> kept;
    for (int i = 0; i < g_polys.getLength(); ++i) {
        if (i != index) {
            kept.push_back(cornersOf(*g_polys.get(i)));
        }
    }
    clearObstacles();
    for (const std::vector<Vector>& corners : kept) {
        g_polys.add(polygonWithCorners(corners));
    }
}

bool addObstacleWhereItFits(int halfWidth, int halfHeight, std::mt19937& generator)
{
    const ObstacleArea area = obstacleArea(halfWidth, halfHeight);
    const auto [smallest, largest] = radiusBand(area.minY, area.maxY);
    // Each radius up to the largest must leave a valid range for the centre's x: a width of 100
    // with radius 50 leaves one column, a width of 99 none.
    if (smallest < 1 || area.maxX - area.minX < 2 * largest) {
        return false;
    }
    const DrawingFrom panel(generator);
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        const int radius = randRange(smallest, largest);
        const Vector centre(randRange(area.minX + radius, area.maxX - radius),
                            randRange(area.minY + radius, area.maxY - radius), 0);
        std::unique_ptr<Poly> candidate(newObstacle());
        shapePolygon(candidate.get(), centre, static_cast<double>(radius));
        candidate->computeBounds();
        if (fits(*candidate)) {
            // Release hands the polygon to g_polys; a candidate that does not fit is freed at the
            // end of its try.
            g_polys.add(candidate.release());
            return true;
        }
    }
    return false;
}

} // namespace explore
