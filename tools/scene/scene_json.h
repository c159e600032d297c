// What tamrel-scene --json writes: the size, seed, start, goal, cursor,
// polygons, every node with its links, and both routes.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tools/scene/json_writer.h"
#include "tools/scene/progress.h"
#include "tools/scene/shortest_route.h"

namespace scene {

struct SceneRoutes {
    std::vector<int> greedy;
    std::optional<Route> shortest;
};

// Writes the scene as it stands in the program's globals, node by node; the
// texts of the nodes and links are made on `threads` threads, and the
// routes, from findRoutes, are found meanwhile on one of them.
void writeSceneJson(JsonWriter& json, int width, int height, std::optional<unsigned> seed,
                    const std::function<SceneRoutes()>& findRoutes, int threads, Progress& progress);

} // namespace scene
