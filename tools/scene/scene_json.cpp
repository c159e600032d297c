#include "tools/scene/scene_json.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "graph/graph_node.h"
#include "graph/node_lookup.h"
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

// An array of `count` values, one a line, whose texts textOf(k, room) makes,
// using the memory of `room`. While the team makes the texts of one block,
// one of its threads writes the block before, in order, and then helps;
// each block's strings keep their memory for the block after the next.
template <typename TextOf>
void writeArrayInBlocks(JsonWriter& json, int count, int threads, const char* phase, Progress& progress,
                        TextOf textOf)
{
    const int blocks = (count + VALUES_PER_BLOCK - 1) / VALUES_PER_BLOCK;
    std::vector<std::string> texts[2];
    for (std::vector<std::string>& block : texts) {
        block.resize(static_cast<std::size_t>(std::min(count, VALUES_PER_BLOCK)));
    }
    const auto firstOf = [](int block) { return block * VALUES_PER_BLOCK; };
    const auto sizeOf = [count, firstOf](int block) { return std::min(VALUES_PER_BLOCK, count - firstOf(block)); };
    std::exception_ptr failure;
    const auto keepFailure = [&failure] {
#pragma omp critical(tamrel_scene_json_failure)
        failure = std::current_exception();
    };
    json.beginArray(JsonWriter::Layout::ItemPerLine);
#pragma omp parallel num_threads(threads)
    for (int block = 0; block <= blocks; ++block) {
#pragma omp single nowait
        if (block > 0) {
            try {
                const std::vector<std::string>& made = texts[(block - 1) % 2];
                for (int k = 0; k < sizeOf(block - 1); ++k) {
                    json.rawValue(made[static_cast<std::size_t>(k)]);
                }
                progress.update(phase, firstOf(block - 1) + sizeOf(block - 1), count);
            } catch (...) {
                keepFailure();
            }
        }
        const int toMake = block < blocks ? sizeOf(block) : 0;
        // The barrier at its end: this block is made and the one before written.
#pragma omp for schedule(dynamic, 8)
        for (int k = 0; k < toMake; ++k) {
            try {
                std::string& text = texts[block % 2][static_cast<std::size_t>(k)];
                text = textOf(firstOf(block) + k, std::move(text));
            } catch (...) {
                keepFailure();
            }
        }
    }
    // An exception cannot leave a parallel region; it is thrown here.
    if (failure) {
        std::rethrow_exception(failure);
    }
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

} // namespace

void writeSceneJson(JsonWriter& json, int width, int height, std::optional<unsigned> seed,
                    const SceneRoutes& routes, int threads, Progress& progress)
{
    json.beginObject(JsonWriter::Layout::ItemPerLine);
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
    json.key("nodes");
    writeArrayInBlocks(json, g_nodes.getLength(), threads, "writing the nodes", progress, nodeText);
    json.key("links");
    writeArrayInBlocks(json, g_nodes.getLength(), threads, "writing the links", progress, linksText);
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
    json.endObject();
}

} // namespace scene
