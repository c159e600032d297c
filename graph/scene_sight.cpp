#include "graph/scene_sight.h"

#include <algorithm>

namespace {

// The polygons' boxes as SightScene::outsideBox compares with them.
double polygonBoxEdge(const SightScene& scene, int polygon, int edge)
{
    const SightScene::Polygon& box = scene.polygon(polygon);
    const double edges[] = {box.minX, box.maxX, box.minY, box.maxY};
    return edges[edge];
}

// When both ends of a segment lie beyond the same edge of a side's widened
// box, each end widened by the tolerance too, the segment's widened box does
// not overlap it: rounding is monotonic, so min(ax, bx) - t rounds to the
// lesser of ax - t and bx - t, and likewise for the maximum.
double sideBoxEdge(const SightScene& scene, int side, int edge)
{
    const ToleranceBox& box = scene.side(side).box;
    const double edges[] = {box.lowX, box.highX, box.lowY, box.highY};
    return edges[edge];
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
      polygonReach(scene, scene.polygonCount(), 0.0,
                   [&scene](int polygon, int edge) { return polygonBoxEdge(scene, polygon, edge); }),
      sideReach(scene, scene.sideCount(), CROSSING_TOLERANCE,
                [&scene](int side, int edge) { return sideBoxEdge(scene, side, edge); }),
      lastBlockingSideOf(static_cast<std::size_t>(scene.polygonCount()), -1),
      polygonsOfEnds(scene),
      reachablePolygons(static_cast<std::size_t>(polygonReach.wordCount()), 0),
      reachableSides(static_cast<std::size_t>(sideReach.wordCount()), 0)
{
}

bool SceneSight::isBlocked(int a, int b)
{
    return polygonsOfEnds.blockedByTheirPolygons(a, b)
        || anySideCrosses(a, b, scene.polygonOf(a), scene.polygonOf(b));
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
    polygonReach.reachable(a, b, reachablePolygons.data());
    if (std::all_of(reachablePolygons.begin(), reachablePolygons.end(), [](std::uint64_t w) { return w == 0; })) {
        return false;
    }
    sideReach.reachable(a, b, reachableSides.data());
    const SightScene::Segment segment = scene.segmentBetween(a, b);
    if (lastBlockingSide >= 0 && candidateCrosses(lastBlockingSide, segment)) {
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
            if (!askedAlready && candidateCrosses(index, segment)) {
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
    if (remembered >= 0 && candidateCrosses(remembered, segment)) {
        return true;
    }
    // The polygon's sides among the reachable ones, word by word.
    const auto first = static_cast<unsigned>(scene.polygon(polygon).firstSide);
    const unsigned end = first + static_cast<unsigned>(scene.polygon(polygon).sideCount);
    for (unsigned word = first / PER_WORD; word * PER_WORD < end; ++word) {
        std::uint64_t left = reachableSides[word];
        if (word == first / PER_WORD) {
            left &= ~std::uint64_t{0} << (first % PER_WORD);
        }
        if (end < (word + 1) * PER_WORD) {
            left &= ~(~std::uint64_t{0} << (end % PER_WORD));
        }
        while (left != 0) {
            const int index = static_cast<int>(word * PER_WORD) + __builtin_ctzll(static_cast<unsigned long long>(left));
            left &= left - 1;
            if (index != remembered && reachableSideCrosses(scene.side(index), segment)) {
                remember(index, polygon);
                return true;
            }
        }
    }
    return false;
}

// Tests the side when the masks leave it and the segment reaches its
// polygon's box; the side that crosses is remembered.
bool SceneSight::candidateCrosses(int index, const SightScene::Segment& segment)
{
    const SightScene::Side& side = scene.side(index);
    if (isSet(reachableSides, index) && isSet(reachablePolygons, side.polygon) && reachableSideCrosses(side, segment)) {
        remember(index, side.polygon);
        return true;
    }
    return false;
}

// SightScene::sideCrosses for a side the masks leave. With distinct positions
// the masks leave exactly the sides whose widened box overlaps the
// segment's, and a shared end is a shared node.
bool SceneSight::reachableSideCrosses(const SightScene::Side& side, const SightScene::Segment& segment) const
{
    if (!scene.positionsAreDistinct()) {
        return SightScene::sideCrosses(side, segment);
    }
    if (side.fromNode == segment.fromNode || side.fromNode == segment.toNode || side.toNode == segment.fromNode
        || side.toNode == segment.toNode) {
        return false;
    }
    return linesCrossWithin(segment.line, segment.box, side.line, side.box);
}

void SceneSight::remember(int side, int polygon)
{
    lastBlockingSide = side;
    lastBlockingSideOf[static_cast<std::size_t>(polygon)] = side;
}
