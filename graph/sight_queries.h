// Line of sight between the nodes of a graph, asked fast: the answer of
// isBlocked from the snapshot of the obstacles and the graph's start and goal,
// with the broad phase and with what is likeliest to block asked first. It
// keeps what it learns from one question for the next, so one thread at a
// time asks through it; many may share the snapshot and the grid.
#pragma once

#include <vector>

#include "geometry/segment.h"
#include "graph/polygon_grid.h"
#include "graph/sight_snapshot.h"

class SightQueries {
public:
    // The nodes are numbered as forEachNode numbers them: node 0 is the
    // start, corner k of the snapshot is node k + 1, and the goal is last.
    SightQueries(const SightSnapshot& snapshot, const PolygonGrid& grid, const Vector& start, const Vector& goal);

    int nodeCount() const { return goalNode + 1; }

    // isBlocked(a, b) for the nodes a and b.
    bool isBlocked(int a, int b);

    // Whether the segment from node a to node b crosses a side of any
    // polygon (Poly::crossesSegment): isBlocked without its tests of the
    // nodes' polygons.
    bool crossesAnyPolygon(int a, int b);

private:
    const Vector& positionOf(int node) const
    {
        return node == 0 ? start : node == goalNode ? goal : snapshot.cornerPosition(node - 1);
    }
    int polygonOf(int node) const
    {
        return node == 0 || node == goalNode ? -1 : snapshot.cornerPolygon(node - 1);
    }

    // Poly::contains for the node's position, remembered for the node each
    // polygon was last asked about and for the polygon each node was last
    // asked about: the pairs of a build come in runs with one end fixed and
    // the other running over every corner after it, and the next run, from
    // the fixed end's neighbour on its polygon, asks that polygon again.
    bool polygonHolds(int polygon, int node);
    // Poly::crossesSegment, each polygon asked once a question.
    bool polygonBlocks(int polygon, const Segment& segment);

    const SightSnapshot& snapshot;
    const PolygonGrid& grid;
    Vector start;
    Vector goal;
    int goalNode;

    struct Held {
        int node;
        bool inside;
    };
    std::vector<Held> lastHeld;
    struct Holder {
        int polygon;
        bool inside;
    };
    std::vector<Holder> lastHolder;
    // The question that last asked each polygon.
    std::vector<unsigned> askedBy;
    unsigned question = 0;
    // The side that blocked the last blocked segment, or -1: consecutive
    // segments share an end and most often run into the same side.
    int lastBlockingSide = -1;
};
