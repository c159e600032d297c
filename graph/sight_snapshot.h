// What line of sight reads of the nodes and the polygons, copied once per
// build: each node's position and polygon, each polygon's box, and each side
// as a Segment whose line and widened box are worked out once instead of once
// for every segment tested against it.
#pragma once

#include <vector>

#include "geometry/segment.h"
#include "geometry/vector.h"

class SightSnapshot {
public:
    struct Polygon {
        // The box as the polygon keeps it (Poly::getMin, Poly::getMax).
        Vector min;
        Vector max;
        int firstSide;
        int sideCount;
    };

    // From a corner to the next, the last corner's side closing the polygon.
    struct Side {
        Segment segment;
        // segment.to - segment.from.
        Vector along;
        int polygon;
    };

    // Of g_start, g_polys and g_goal as they are now, the nodes numbered as
    // forEachNode numbers them; valid until they change.
    SightSnapshot();

    int nodeCount() const { return static_cast<int>(positions.size()); }
    const Vector& positionOf(int node) const { return positions[static_cast<std::size_t>(node)]; }
    int polygonOf(int node) const { return nodePolygons[static_cast<std::size_t>(node)]; }

    int polygonCount() const { return static_cast<int>(polygons.size()); }
    const Polygon& polygon(int index) const { return polygons[static_cast<std::size_t>(index)]; }
    const Side& side(int index) const { return sides[static_cast<std::size_t>(index)]; }

    // Poly::contains: p lies inside the polygon or on its boundary.
    bool polygonHolds(int polygon, const Vector& p) const;

    // The first side of the polygon that blocks the segment, as
    // Poly::crossesSegment looks for it (the box first, then the sides in
    // order), or -1 when none does.
    int blockingSideOf(int polygon, const Segment& segment) const;

    // True when that one side would be Poly::crossesSegment's reason for
    // answering true: the polygon's box does not reject the segment and the
    // side blocks it.
    bool sideBlocks(int side, const Segment& segment) const;

private:
    std::vector<Vector> positions;
    std::vector<int> nodePolygons;
    std::vector<Polygon> polygons;
    std::vector<Side> sides;
};
