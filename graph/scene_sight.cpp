#include "graph/scene_sight.h"

namespace {

using Point = SightScene::Point;

// Exactly the comparisons of SightScene::outsideBox, one end at a time.
bool beyondPolygonBox(const SightScene& scene, const Point& p, int polygon, int edge)
{
    const SightScene::Polygon& box = scene.polygon(polygon);
    switch (edge) {
    case 0:
        return p.x < box.minX;
    case 1:
        return p.x > box.maxX;
    case 2:
        return p.y < box.minY;
    default:
        return p.y > box.maxY;
    }
}

// When both ends of a segment lie beyond the same edge of a side's widened
// box by these tests, the segment's widened box does not overlap it:
// rounding is monotonic, so min(ax, bx) - t rounds to the lesser of ax - t
// and bx - t, and likewise for the maximum. A NaN end passes no test, which
// leaves the side to the full test.
bool beyondSideBox(const SightScene& scene, const Point& p, int side, int edge)
{
    const ToleranceBox& box = scene.side(side).box;
    switch (edge) {
    case 0:
        return p.x - CROSSING_TOLERANCE > box.highX;
    case 1:
        return p.x + CROSSING_TOLERANCE < box.lowX;
    case 2:
        return p.y - CROSSING_TOLERANCE > box.highY;
    default:
        return p.y + CROSSING_TOLERANCE < box.lowY;
    }
}

constexpr unsigned PER_WORD = ReachMasks::BOXES_PER_WORD;

bool isSet(const std::vector<std::uint64_t>& bits, int index)
{
    const auto at = static_cast<unsigned>(index);
    return ((bits[at / PER_WORD] >> (at % PER_WORD)) & 1U) != 0;
}

} // namespace

SceneSight::SceneSight(const SightScene& scene)
    : scene(scene),
      polygonReach(scene, scene.polygonCount(),
                   [&scene](const Point& p, int polygon, int edge) { return beyondPolygonBox(scene, p, polygon, edge); }),
      sideReach(scene, scene.sideCount(),
                [&scene](const Point& p, int side, int edge) { return beyondSideBox(scene, p, side, edge); }),
      lastBlockingSideOf(static_cast<std::size_t>(scene.polygonCount()), -1),
      reachablePolygons(static_cast<std::size_t>(polygonReach.wordCount()), 0),
      reachableSides(static_cast<std::size_t>(sideReach.wordCount()), 0)
{
}

bool SceneSight::isBlocked(int a, int b)
{
    return scene.blockedByTheirPolygons(a, b) || anySideCrosses(a, b, scene.polygonOf(a), scene.polygonOf(b));
}

// Poly::crossesSegment for every polygon, in another order, which cannot
// change whether any of them holds. First what is likeliest to block: the
// side that blocked the segment before (the segments a build tests one after
// another share an end and mostly lead to neighbouring corners), then the
// ends' own polygons (a segment from a corner most often runs into its
// polygon) and the polygon that blocked before; then every side that the
// masks leave, of a polygon whose box the segment reaches.
bool SceneSight::anySideCrosses(int a, int b, int polyA, int polyB)
{
    bool anyReached = false;
    for (int word = 0; word < polygonReach.wordCount(); ++word) {
        const std::uint64_t reached = polygonReach.reachable(a, b, word);
        reachablePolygons[static_cast<std::size_t>(word)] = reached;
        anyReached = anyReached || reached != 0;
    }
    if (!anyReached) {
        return false;
    }
    for (int word = 0; word < sideReach.wordCount(); ++word) {
        reachableSides[static_cast<std::size_t>(word)] = sideReach.reachable(a, b, word);
    }
    const SightScene::Segment segment = scene.segmentBetween(a, b);
    if (lastBlockingSide >= 0 && sideCrosses(lastBlockingSide, segment)) {
        return true;
    }
    const int lastPolygon = lastBlockingSide >= 0 ? scene.side(lastBlockingSide).polygon : -1;
    const int likely[] = {polyA, polyB, lastPolygon};
    for (int k = 0; k < 3; ++k) {
        const int polygon = likely[k];
        const bool repeated = (k > 0 && polygon == likely[0]) || (k > 1 && polygon == likely[1]);
        if (polygon >= 0 && !repeated && isSet(reachablePolygons, polygon) && anySideOfCrosses(polygon, segment)) {
            return true;
        }
    }
    for (std::size_t word = 0; word < reachableSides.size(); ++word) {
        std::uint64_t left = reachableSides[word];
        while (left != 0) {
            const int index = static_cast<int>(word * PER_WORD) + __builtin_ctzll(static_cast<unsigned long long>(left));
            left &= left - 1;
            const int polygon = scene.side(index).polygon;
            const bool askedAlready = polygon == likely[0] || polygon == likely[1] || polygon == likely[2];
            if (!askedAlready && sideCrosses(index, segment)) {
                return true;
            }
        }
    }
    return false;
}

// The side of the polygon that blocked last is asked first.
bool SceneSight::anySideOfCrosses(int polygon, const SightScene::Segment& segment)
{
    const int remembered = lastBlockingSideOf[static_cast<std::size_t>(polygon)];
    if (remembered >= 0 && sideCrosses(remembered, segment)) {
        return true;
    }
    const int first = scene.polygon(polygon).firstSide;
    const int end = first + scene.polygon(polygon).sideCount;
    for (int index = first; index < end; ++index) {
        if (index != remembered && sideCrosses(index, segment)) {
            return true;
        }
    }
    return false;
}

// A side that the masks leave, of a polygon whose box the segment reaches;
// the one that crosses is remembered.
bool SceneSight::sideCrosses(int index, const SightScene::Segment& segment)
{
    const SightScene::Side& side = scene.side(index);
    if (isSet(reachableSides, index) && isSet(reachablePolygons, side.polygon)
        && SightScene::sideCrosses(side, segment)) {
        lastBlockingSide = index;
        lastBlockingSideOf[static_cast<std::size_t>(side.polygon)] = index;
        return true;
    }
    return false;
}
