// Line of sight between the nodes of one build, asked fast: the answer of
// isBlocked from the snapshot of the geometry, with the broad phase and with
// what is likeliest to block asked first. It keeps what it learns from one
// question for the next, so one thread at a time asks through it.
#pragma once

#include <vector>

#include "geometry/segment.h"
#include "graph/polygon_grid.h"
#include "graph/sight_snapshot.h"

class SightQueries {
public:
    SightQueries(const SightSnapshot& snapshot, const PolygonGrid& grid);

    // isBlocked(a, b) for the snapshot's nodes a and b.
    bool isBlocked(int a, int b);

private:
    // Poly::contains for the node's position, remembered for the node each
    // polygon was last asked about: the pairs of a build come in runs with
    // one end fixed and the other running over one polygon's corners.
    bool polygonHolds(int polygon, int node);
    // Poly::crossesSegment, each polygon asked once a question.
    bool polygonBlocks(int polygon, const Segment& segment);

    const SightSnapshot& snapshot;
    const PolygonGrid& grid;

    struct Held {
        int node;
        bool inside;
    };
    std::vector<Held> lastHeld;
    // The question that last asked each polygon.
    std::vector<unsigned> askedBy;
    unsigned question = 0;
    // The side that blocked the last blocked segment, or -1: consecutive
    // segments share an end and most often run into the same side.
    int lastBlockingSide = -1;
};
