#include "tools/scene/scene_json.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "graph/graph_node.h"
#include "graph/node_lookup.h"
#include "tools/scene/first_failure.h"
#include "world/poly.h"
#include "world/world_state.h"

namespace scene {
namespace {

// Small blocks keep short the first block's making and the last one's
// writing, the only parts that run on their own.
constexpr int VALUES_PER_BLOCK = 256;

void writePair(JsonWriter& json, double x, double y)
{
    json.beginArray();
    json.value(x);
    json.value(y);
    json.endArray();
}

void writeNodes(JsonWriter& json, const std::vector<int>& nodes)
{
    json.beginArray();
    for (const int node : nodes) {
        json.value(node);
    }
    json.endArray();
}

void writePolygons(JsonWriter& json)
{
    json.beginArray(JsonWriter::Layout::ItemPerLine);
    for (int i = 0; i < g_polys.getLength(); ++i) {
        json.beginArray();
        for (int j = 0; j < g_polys.get(i)->getCount(); ++j) {
            const Vector corner = g_polys.get(i)->getVertex(j);
            writePair(json, corner.getX(), corner.getY());
        }
        json.endArray();
    }
    json.endArray();
}

// An array of `count` values, one a line, whose texts textOf(k, room) makes
// in the memory of `room`. Called by one thread of a team: the team makes
// the texts of a block as tasks while this thread writes the block before,
// in order, and then helps. Each block's strings keep their memory for the
// block after the next.
template <typename TextOf>
void writeArrayInBlocks(JsonWriter& json, int count, const char* phase, Progress& progress, TextOf textOf)
{
    const int blocks = (count + VALUES_PER_BLOCK - 1) / VALUES_PER_BLOCK;
    std::vector<std::string> texts[2];
    for (std::vector<std::string>& block : texts) {
        block.resize(static_cast<std::size_t>(std::min(count, VALUES_PER_BLOCK)));
    }
    const auto firstOf = [](int block) { return block * VALUES_PER_BLOCK; };
    const auto sizeOf = [count, firstOf](int block) { return std::min(VALUES_PER_BLOCK, count - firstOf(block)); };
    FirstFailure failure;
    json.beginArray(JsonWriter::Layout::ItemPerLine);
    for (int block = 0; block <= blocks; ++block) {
        // Ends once this block's texts are made (and the block before is
        // written); tasks begun outside it may still run.
#pragma omp taskgroup
        {
            if (block < blocks) {
                std::vector<std::string>& making = texts[block % 2];
                const int first = firstOf(block);
#pragma omp taskloop nogroup grainsize(8) shared(making, failure, textOf)
                for (int k = 0; k < sizeOf(block); ++k) {
                    failure.run([&] {
                        std::string& text = making[static_cast<std::size_t>(k)];
                        text = textOf(first + k, std::move(text));
                    });
                }
            }
            if (block > 0) {
                failure.run([&] {
                    const std::vector<std::string>& made = texts[(block - 1) % 2];
                    for (int k = 0; k < sizeOf(block - 1); ++k) {
                        json.rawValue(made[static_cast<std::size_t>(k)]);
                    }
                    progress.update(phase, firstOf(block - 1) + sizeOf(block - 1), count);
                });
            }
        }
    }
    failure.rethrow();
    json.endArray();
}

std::string nodeText(int index, std::string room)
{
    const GraphNode* node = g_nodes.get(index);
    const Vector position = nodePosition(index);
    JsonWriter json(std::move(room));
    json.beginObject();
    json.key("poly");
    json.value(node->getPoly());
    json.key("vertex");
    json.value(node->getVertex());
    json.key("x");
    json.value(position.getX());
    json.key("y");
    json.value(position.getY());
    json.key("h");
    json.value(node->getH());
    json.endObject();
    return json.takeText();
}

std::string linksText(int node, std::string room)
{
    JsonWriter json(std::move(room));
    json.beginArray();
    for (const Adjacency& link : g_nodes.get(node)->linksInOrder()) {
        json.beginObject();
        json.key("target");
        json.value(link.target);
        json.key("cost");
        json.value(link.cost);
        json.endObject();
    }
    json.endArray();
    return json.takeText();
}

// The size, seed, start, goal, cursor and polygons.
void writeWorld(JsonWriter& json, int width, int height, std::optional<unsigned> seed)
{
    json.key("size");
    json.beginArray();
    json.value(width);
    json.value(height);
    json.endArray();
    json.key("seed");
    if (seed) {
        json.value(*seed);
    } else {
        json.value(nullptr);
    }
    json.key("start");
    writePair(json, g_start.getX(), g_start.getY());
    json.key("goal");
    writePair(json, g_goal.getX(), g_goal.getY());
    json.key("cursor");
    json.beginArray();
    json.value(g_cursorX);
    json.value(g_cursorY);
    json.endArray();
    json.key("polygons");
    writePolygons(json);
}

void writeRoutes(JsonWriter& json, const SceneRoutes& routes)
{
    json.key("route");
    writeNodes(json, routes.greedy);
    json.key("routeReachesGoal");
    json.value(routes.greedy.back() == g_nodes.getLength() - 1);
    json.key("routeLength");
    json.value(walkLength(routes.greedy));
    json.key("shortest");
    if (routes.shortest) {
        json.beginObject();
        json.key("route");
        writeNodes(json, routes.shortest->nodes);
        json.key("length");
        json.value(routes.shortest->length);
        json.endObject();
    } else {
        json.value(nullptr);
    }
}

} // namespace

void writeSceneJson(JsonWriter& json, int width, int height, std::optional<unsigned> seed,
                    const std::function<SceneRoutes()>& findRoutes, int threads, Progress& progress)
{
    std::optional<SceneRoutes> routes;
    FirstFailure failure;
#pragma omp parallel num_threads(threads)
#pragma omp single
    {
        // The routes are found on one thread while the others write the
        // nodes and links; all of them only read the graph.
#pragma omp task shared(routes, failure, findRoutes)
        failure.run([&] { routes = findRoutes(); });
        failure.run([&] {
            json.beginObject(JsonWriter::Layout::ItemPerLine);
            writeWorld(json, width, height, seed);
            json.key("nodes");
            writeArrayInBlocks(json, g_nodes.getLength(), "writing the nodes", progress, nodeText);
            json.key("links");
            writeArrayInBlocks(json, g_nodes.getLength(), "writing the links", progress, linksText);
        });
#pragma omp taskwait
    }
    failure.rethrow();
    writeRoutes(json, *routes);
    json.endObject();
}

} // namespace scene
