// What line of sight reads of a world's obstacles, copied once: each
// corner's position and polygon, each polygon's box, and each side as a
// Segment whose line and widened box are worked out once instead of once for
// every segment tested against it. Immutable once made, so threads may share
// it; the start and the goal are not part of it.
#pragma once

#include <vector>

#include "geometry/segment.h"
#include "containers/gen_array.h"
#include "geometry/vector.h"

class Poly;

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

    // Of the obstacles as they are now; valid until they change. The corners
    // come in the order forEachNode numbers them: corner k is node k + 1.
    explicit SightSnapshot(const GenArray<Poly>& obstacles);

    int cornerCount() const { return static_cast<int>(positions.size()); }
    const Vector& cornerPosition(int corner) const { return positions[static_cast<std::size_t>(corner)]; }
    int cornerPolygon(int corner) const { return cornerPolygons[static_cast<std::size_t>(corner)]; }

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
    std::vector<int> cornerPolygons;
    std::vector<Polygon> polygons;
    std::vector<Side> sides;
};
