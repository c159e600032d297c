// The region's rings checked and indexed.
#include "free_space/region.h"

#include <algorithm>

#include "free_space/ring_checks.h"
#include "free_space/ring_containment.h"

namespace free_space {
namespace {

// Turns obstacle and boundary rings into flat tables and answers which obstacle holds a point. The
// constructor checks each ring, stores it with its role, owner and box, derives sides and distinct
// corners, then files sides and rings in two grids by their index. An obstacle's rings stand
// together, outline first, with firstRing marking where each group starts; ringsOf and obstacleAt
// rely on that order. The tables must therefore keep their order once the grids are filled.
Box boxOf(const Ring& ring)
{
    // Needs at least one corner; the constructor passes only rings that checkedRing has returned.
    Box box{ring.front(), ring.front()};
    for (const Point2& p : ring) {
        box.low.x = std::min(box.low.x, p.x);
        box.low.y = std::min(box.low.y, p.y);
        box.high.x = std::max(box.high.x, p.x);
        box.high.y = std::max(box.high.y, p.y);
    }
    return box;
}

Ring checked(const Ring& ring, std::optional<std::size_t> obstacle, std::optional<std::size_t> hole)
{
    try {
        return checkedRing(ring);
    } catch (const std::invalid_argument& refused) {
        // Adds the ring's place to the reason, so a caller can tell which input was refused. The
        // type derives from std::invalid_argument, so handlers for that still catch it.
        throw RingRefused(obstacle, hole, refused.what());
    }
}

// Indices appear as given, from zero: obstacle 5 with hole 2 reads "hole 2 of obstacle 5".
std::string placeOf(std::optional<std::size_t> obstacle, std::optional<std::size_t> hole)
{
    if (!obstacle) {
        return "the boundary";
    }
    return (hole ? "hole " + std::to_string(*hole) + " of " : std::string()) + "obstacle " + std::to_string(*obstacle);
}

} // namespace

RingRefused::RingRefused(std::optional<std::size_t> obstacle, std::optional<std::size_t> hole,
                         const std::string& problem)
    : std::invalid_argument(placeOf(obstacle, hole) + ": " + problem), obstacle(obstacle), hole(hole),
      problem(problem)
{
}

Region::Region(const std::vector<ObstacleRings>& given, const std::optional<Ring>& boundaryGiven)
    : obstacles(given.size())
{
    for (std::size_t i = 0; i < given.size(); ++i) {
        firstRing.push_back(static_cast<int>(all.size()));
        Ring outline = checked(given[i].outline, i, std::nullopt);
        all.push_back(RegionRing{outline, RingRole::Outline, i, boxOf(outline)});
        for (std::size_t h = 0; h < given[i].holes.size(); ++h) {
            Ring hole = checked(given[i].holes[h], i, h);
            all.push_back(RegionRing{hole, RingRole::Hole, i, boxOf(hole)});
        }
    }
    // One entry past the last obstacle closes its range, and is taken before the boundary is added
    // so that ring stays out of it. Two obstacles, the first with one hole, give 0, 2, 3, and the
    // boundary is ring 3.
    firstRing.push_back(static_cast<int>(all.size()));
    if (boundaryGiven) {
        Ring ring = checked(*boundaryGiven, std::nullopt, std::nullopt);
        boundaryRing = static_cast<int>(all.size());
        all.push_back(RegionRing{ring, RingRole::Boundary, NO_OBSTACLE, boxOf(ring)});
    }
    Box extent{{0, 0}, {0, 0}};
    for (std::size_t r = 0; r < all.size(); ++r) {
        const Ring& corners = all[r].corners;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            // The remainder closes the ring: with three corners, side 2 runs from corner 2 back to
            // corner 0.
            sideList.push_back(Side{corners[k], corners[(k + 1) % corners.size()], static_cast<int>(r)});
            positionList.push_back(corners[k]);
        }
        const Box& box = all[r].box;
        // Replaces the zero box, which would otherwise stretch the extent to the origin; it
        // remains only when there are no rings.
        if (r == 0) {
            extent = box;
        }
        extent.low.x = std::min(extent.low.x, box.low.x);
        extent.low.y = std::min(extent.low.y, box.low.y);
        extent.high.x = std::max(extent.high.x, box.high.x);
        extent.high.y = std::max(extent.high.y, box.high.y);
    }
    std::sort(positionList.begin(), positionList.end());
    // unique drops only equal neighbours, so the sort must come first. Corners shared by touching
    // rings are kept once.
    positionList.erase(std::unique(positionList.begin(), positionList.end()), positionList.end());
    sideGrid = SegmentGrid(extent, sideList.size());
    ringGrid = SegmentGrid(extent, all.size() * 4);
    for (std::size_t s = 0; s < sideList.size(); ++s) {
        sideGrid.addSegment(static_cast<int>(s), sideList[s].from, sideList[s].to);
    }
    for (std::size_t r = 0; r < all.size(); ++r) {
        ringGrid.addBox(static_cast<int>(r), all[r].box);
    }
    sideGrid.seal();
    ringGrid.seal();
}

// The obstacle must be below obstacleCount(), since the entry after it is read as well.
std::vector<int> Region::ringsOf(std::size_t obstacle) const
{
    std::vector<int> rings;
    for (int r = firstRing[obstacle]; r < firstRing[obstacle + 1]; ++r) {
        rings.push_back(r);
    }
    return rings;
}

// Points into this region's own list, so it must not outlive the region.
const RegionRing* Region::boundary() const
{
    return boundaryRing >= 0 ? &all[static_cast<std::size_t>(boundaryRing)] : nullptr;
}

std::optional<std::size_t> Region::obstacleAt(const Point2& p) const
{
    std::optional<std::size_t> first;
    // Each path returns false, so the search goes through all candidate rings; the grid need not
    // offer obstacles in order, and the lowest index is kept.
    forEachRingAround(p, [&](int r) {
        const RegionRing& ring = all[static_cast<std::size_t>(r)];
        if (ring.role != RingRole::Outline || (first && *first <= ring.obstacle)) {
            return false;
        }
        if (pointInRing(p, ring) == RingSide::Outside) {
            return false;
        }
        // The holes follow their outline directly. Only a point strictly inside one is excluded,
        // so a hole's edge still belongs to the obstacle.
        for (int h = r + 1; h < firstRing[ring.obstacle + 1]; ++h) {
            if (pointInRing(p, all[static_cast<std::size_t>(h)]) == RingSide::Inside) {
                return false;
            }
        }
        first = ring.obstacle;
        return false;
    });
    return first;
}

bool Region::withinBoundary(const Point2& p) const
{
    return boundaryRing < 0 || pointInRing(p, all[static_cast<std::size_t>(boundaryRing)]) != RingSide::Outside;
}

} // namespace free_space
