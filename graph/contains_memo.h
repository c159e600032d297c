// Whether a polygon holds a node, remembered for the node each polygon was
// last asked about: a build asks about one node against the corners of one
// polygon after another, so most questions repeat the one before.
#pragma once

#include <vector>

#include "graph/sight_scene.h"

class ContainsMemo {
public:
    explicit ContainsMemo(const SightScene& scene)
        : scene(scene), answers(static_cast<std::size_t>(scene.polygonCount()), Answer{-1, false})
    {
    }

    // SightScene::contains for the node's position.
    bool polygonHolds(int polygon, int node)
    {
        Answer& answer = answers[static_cast<std::size_t>(polygon)];
        if (answer.node != node) {
            answer.node = node;
            answer.inside = scene.contains(polygon, scene.positionOf(node));
        }
        return answer.inside;
    }

    // SightScene::blockedByTheirPolygons, with the answers remembered.
    bool blockedByTheirPolygons(int a, int b)
    {
        const int polyA = scene.polygonOf(a);
        const int polyB = scene.polygonOf(b);
        return polyA == polyB || (polyB >= 0 && polygonHolds(polyB, a)) || (polyA >= 0 && polygonHolds(polyA, b));
    }

private:
    struct Answer {
        int node;
        bool inside;
    };

    const SightScene& scene;
    std::vector<Answer> answers;
};
