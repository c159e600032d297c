// What tamrel-scene --json writes: the size, seed, start, goal, cursor,
// polygons, every node with its links, and both routes.
#pragma once

#include <optional>
#include <vector>

#include "tools/scene/json_writer.h"
#include "tools/scene/progress.h"
#include "graph/greedy_route.h"
#include "graph/shortest_route.h"

namespace scene {

struct SceneRoutes {
    GreedyWalk greedy;
    std::optional<Route> shortest;
};

// Writes the scene as it stands in the program's globals, with its routes,
// node by node; the texts of the nodes and links are made on `threads`
// threads.
void writeSceneJson(JsonWriter& json, int width, int height, std::optional<unsigned> seed, const SceneRoutes& routes,
                    int threads, Progress& progress);

} // namespace scene
