// What tamrel-scene --json writes: the size, seed, start, goal, cursor,
// polygons, every node with its links, and both routes.
#pragma once

#include <optional>
#include <vector>

#include "containers/gen_array.h"
#include "graph/graph_node.h"
#include "graph/greedy_route.h"
#include "graph/shortest_route.h"
#include "tools/scene/progress.h"
#include "world/world_view.h"
#include "world_file/json_writer.h"
#include "world_file/world_writer.h"

namespace scene {

using world_file::JsonWriter;

struct SceneRoutes {
    GreedyWalk greedy;
    std::optional<Route> shortest;
};

// Writes the world, its graph and its routes, node by node; the texts of the
// nodes and links are made on `threads` threads.
void writeSceneJson(JsonWriter& json, const WorldView& world, const GenArray<GraphNode>& nodes,
                    const world_file::WorldSetting& setting, const SceneRoutes& routes, int threads,
                    Progress& progress);

} // namespace scene
