// The blocked region of a world: obstacles (an outline ring less its holes'
// insides), overlapping, touching or nesting as they come, plus everything
// outside an optional boundary ring. Its rings are checked here, and kept
// counter-clockwise with a grid that finds the sides and corners near a
// segment.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "free_space/segment_grid.h"
#include "geometry/point2.h"

namespace free_space {

using Ring = std::vector<Point2>;

struct ObstacleRings {
    Ring outline;
    std::vector<Ring> holes;
};

// A ring refused: of which obstacle (none for the boundary), which of its
// holes (none for its outline), and why.
class RingRefused : public std::invalid_argument {
public:
    RingRefused(std::optional<std::size_t> obstacle, std::optional<std::size_t> hole, const std::string& problem);
    std::optional<std::size_t> obstacle;
    std::optional<std::size_t> hole;
    std::string problem;
};

enum class RingRole { Outline, Hole, Boundary };

constexpr std::size_t NO_OBSTACLE = std::numeric_limits<std::size_t>::max();

struct RegionRing {
    // Counter-clockwise, no corner repeated one after the other, no closing
    // repeat.
    Ring corners;
    RingRole role;
    // The obstacle it belongs to; NO_OBSTACLE for the boundary.
    std::size_t obstacle;
    Box box;
};

struct Side {
    Point2 from;
    Point2 to;
    int ring;
};

class Region {
public:
    // Throws RingRefused for the first ring (obstacle by obstacle, outline
    // then holes, the boundary last) that is not a simple ring with area.
    Region(const std::vector<ObstacleRings>& obstacles, const std::optional<Ring>& boundary);

    std::size_t obstacleCount() const { return obstacles; }
    bool hasBoundary() const { return boundaryRing >= 0; }
    const std::vector<RegionRing>& rings() const { return all; }
    const std::vector<Side>& sides() const { return sideList; }
    // Every distinct corner of every ring, in lexicographic order.
    const std::vector<Point2>& positions() const { return positionList; }
    // The rings of an obstacle: its outline, then its holes.
    std::vector<int> ringsOf(std::size_t obstacle) const;
    const RegionRing* boundary() const;

    // visit(side index) for every side that may meet the closed segment
    // from a to b (some more, perhaps twice), those nearer a first, until
    // visit returns true; a == b asks about a point. True when a visit did.
    // Every position is the first end of some side.
    template <typename Visit>
    bool forEachSideNear(const Point2& a, const Point2& b, Visit&& visit) const
    {
        return sideGrid.forEachNear(a, b, visit);
    }
    // visit(ring index) for every ring whose box may hold the point, until
    // visit returns true.
    template <typename Visit>
    void forEachRingAround(const Point2& p, Visit&& visit) const
    {
        ringGrid.forEachNear(p, p, visit);
    }

    // The first obstacle whose closed region (outline and inside, less its
    // holes' open insides) holds the point.
    std::optional<std::size_t> obstacleAt(const Point2& p) const;
    // True when the point lies on or inside the boundary ring, or there is
    // none.
    bool withinBoundary(const Point2& p) const;

private:
    std::size_t obstacles = 0;
    int boundaryRing = -1;
    std::vector<RegionRing> all;
    std::vector<int> firstRing;
    std::vector<Side> sideList;
    std::vector<Point2> positionList;
    SegmentGrid sideGrid;
    SegmentGrid ringGrid;
};

} // namespace free_space
