// Line of sight for one build, from the geometry copied for it: the answer of
// isBlocked, worked out with far fewer tests.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/contains_memo.h"
#include "graph/reach_masks.h"
#include "graph/sight_scene.h"

class SceneSight {
public:
    explicit SceneSight(const SightScene& scene);

    // isBlocked(a, b) for the scene's nodes.
    bool isBlocked(int a, int b);

private:
    bool anySideCrosses(int a, int b, int polyA, int polyB);
    bool anySideOfCrosses(int polygon, const SightScene::Segment& segment);
    bool candidateCrosses(int index, const SightScene::Segment& segment);
    bool reachableSideCrosses(const SightScene::Side& side, const SightScene::Segment& segment) const;
    void remember(int side, int polygon);

    const SightScene& scene;
    // Which polygons' boxes, and which sides' widened boxes, a segment
    // between two nodes can reach.
    ReachMasks polygonReach;
    ReachMasks sideReach;
    // The side that blocked the last blocked segment, or -1, and the same
    // for each polygon.
    int lastBlockingSide = -1;
    std::vector<int> lastBlockingSideOf;
    ContainsMemo polygonsOfEnds;
    // The masks of the segment being tested.
    std::vector<std::uint64_t> reachablePolygons;
    std::vector<std::uint64_t> reachableSides;
};
