// What line of sight reads of the graph's nodes and the polygons, copied once
// per build into flat arrays: each node's position and polygon, each
// polygon's box, and each side with its line and widened box worked out once
// instead of once for every segment tested against it. Every answer is the
// one Poly::contains and Poly::crossesSegment give, bit for bit: the same
// formulas on the same values.
#pragma once

#include <vector>

#include "geometry/intersection.h"

class SightScene {
public:
    // A position in the plane. z is 0 in every point the system makes, so x
    // and y decide equality exactly as Vector's operator== does.
    struct Point {
        double x;
        double y;

        bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    };

    // A segment to test, from node fromNode at a to node toNode at b, with
    // its line and widened box.
    struct Segment {
        int fromNode;
        int toNode;
        Point a;
        Point b;
        Line line;
        ToleranceBox box;
    };

    // One side of a polygon, from a corner to the next (the last to the
    // first), with its line, its widened box and the vector to - from.
    struct Side {
        int polygon;
        // The corner nodes at its ends.
        int fromNode;
        int toNode;
        Point from;
        Point to;
        Line line;
        ToleranceBox box;
        double alongX;
        double alongY;
    };

    struct Polygon {
        int firstSide;
        int sideCount;
        // The polygon's bounds as it keeps them (Poly::getMin, Poly::getMax).
        double minX;
        double minY;
        double maxX;
        double maxY;
    };

    // From g_start, g_polys and g_goal as they are now, valid until they
    // change. The nodes are numbered as the graph builder numbers them: the
    // start, every corner polygon by polygon, the goal; it can therefore be
    // made before the old graph is cleared.
    SightScene();

    int nodeCount() const { return static_cast<int>(nodePolygons.size()); }

    // True when no coordinate is NaN and no two nodes stand at one position.
    // A segment between nodes then shares an end with a side exactly when
    // one of its nodes is one of the side's corners.
    bool positionsAreDistinct() const { return distinctPositions; }
    int polygonCount() const { return static_cast<int>(polygons.size()); }

    int polygonOf(int node) const { return nodePolygons[static_cast<std::size_t>(node)]; }
    const Point& positionOf(int node) const { return positions[static_cast<std::size_t>(node)]; }
    const Polygon& polygon(int index) const { return polygons[static_cast<std::size_t>(index)]; }
    // Every polygon's sides, polygon by polygon.
    int sideCount() const { return static_cast<int>(sides.size()); }
    const Side& side(int index) const { return sides[static_cast<std::size_t>(index)]; }
    const Side* sidesOf(int index) const { return sides.data() + polygon(index).firstSide; }

    // The segment from node a's position to node b's.
    Segment segmentBetween(int a, int b) const;

    // True when p lies inside the polygon or on its boundary (Poly::contains).
    bool contains(int index, const Point& p) const;


    // True when both ends of the segment lie beyond the same edge of the
    // polygon's box: then it crosses none of its sides.
    bool outsideBox(int index, const Segment& segment) const
    {
        const Polygon& p = polygon(index);
        const Point& a = segment.a;
        const Point& b = segment.b;
        return ((a.x < p.minX) & (b.x < p.minX)) | ((a.x > p.maxX) & (b.x > p.maxX)) | ((a.y < p.minY) & (b.y < p.minY))
            | ((a.y > p.maxY) & (b.y > p.maxY));
    }

    // True when the segment crosses a side of the polygon that has neither of
    // its ends as a corner (Poly::crossesSegment).
    bool crosses(int index, const Segment& segment) const
    {
        return crossingSideUnless(index, segment, [](const Side&) { return false; }) >= 0;
    }

    // The first side (its index among all sides) that crosses finds
    // crossing, or -1, passing over every side for which cannotCross(side)
    // is true: the caller vouches that no crossing would be found there.
    template <typename SideFilter>
    int crossingSideUnless(int index, const Segment& segment, SideFilter cannotCross) const;

    // The test for one side, the polygon's box aside: true when the segment
    // crosses it and does not have one of its corners as an end.
    template <typename SideFilter>
    static bool sideCrosses(const Side& side, const Segment& segment, SideFilter cannotCross);
    static bool sideCrosses(const Side& side, const Segment& segment)
    {
        return sideCrosses(side, segment, [](const Side&) { return false; });
    }

private:
    std::vector<Point> positions;
    std::vector<int> nodePolygons;
    std::vector<Polygon> polygons;
    std::vector<Side> sides;
    bool distinctPositions = true;
};

template <typename SideFilter>
int SightScene::crossingSideUnless(int index, const Segment& segment, SideFilter cannotCross) const
{
    if (outsideBox(index, segment)) {
        return -1;
    }
    const int first = polygon(index).firstSide;
    const int end = first + polygon(index).sideCount;
    for (int k = first; k < end; ++k) {
        if (sideCrosses(side(k), segment, cannotCross)) {
            return k;
        }
    }
    return -1;
}

template <typename SideFilter>
bool SightScene::sideCrosses(const Side& side, const Segment& segment, SideFilter cannotCross)
{
    // Boxes that do not overlap cannot both hold the crossing point; a side
    // that shares an end with the segment always touches it.
    if (!segment.box.overlaps(side.box) || segment.a == side.from || segment.a == side.to
        || segment.b == side.from || segment.b == side.to || cannotCross(side)) {
        return false;
    }
    return linesCrossWithin(segment.line, segment.box, side.line, side.box);
}
