/*
 * Turns a finished world, its graph and its routes into one JSON object. writeSceneJson opens the
 * object, lets the world writer add its part, then adds nodes, links and routes through the same
 * writer. The two long arrays go through writeArrayInBlocks: threads make the texts with nodeText
 * or linksText, and the calling thread then writes them in index order, so the thread count does
 * not change the order of the output.
 */
#include "tools/scene/scene_json.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "graph/node_lookup.h"
#include "tools/scene/first_failure.h"

namespace scene {
namespace {

// The texts of this many values are made on the threads at once, then
// written in order, so that memory holds a block of text, not the document.
constexpr int VALUES_PER_BLOCK = 1024;

void writeNodes(JsonWriter& json, const std::vector<int>& nodes)
{
    json.beginArray();
    for (const int node : nodes) {
        json.value(node);
    }
    json.endArray();
}

// An array of `count` values, one a line, whose texts textOf(k) makes: a
// block of them on `threads` threads, then the block written by this one.
template <typename TextOf>
void writeArrayInBlocks(JsonWriter& json, int count, int threads, const char* phase, Progress& progress,
                        TextOf textOf)
{
    // The slots are reused from block to block. A shorter last block leaves old texts in the tail,
    // so both loops stop at `size`. With a count of 0 the loop does not run and the array stays
    // empty.
    std::vector<std::string> texts(static_cast<std::size_t>(std::min(count, VALUES_PER_BLOCK)));
    json.beginArray(JsonWriter::Layout::ItemPerLine);
    for (int first = 0; first < count; first += VALUES_PER_BLOCK) {
        // For a count of 2500 the blocks start at 0, 1024 and 2048 and hold 1024, 1024 and 452
        // values.
        const int size = std::min(VALUES_PER_BLOCK, count - first);
        // An exception must not leave an OpenMP loop, so each text is made inside failure.run, and
        // rethrow is called after the loop, before any text of the block is written.
        FirstFailure failure;
#pragma omp parallel for schedule(dynamic, 16) num_threads(threads)
        for (int k = 0; k < size; ++k) {
            failure.run([&] { texts[static_cast<std::size_t>(k)] = textOf(first + k); });
        }
        failure.rethrow();
        for (int k = 0; k < size; ++k) {
            json.rawValue(texts[static_cast<std::size_t>(k)]);
        }
        progress.update(phase, first + size, count);
    }
    json.endArray();
}

// Runs on several threads at once, so it builds its text in a writer of its own and leaves the
// document's writer alone.
std::string nodeText(const WorldView& world, const GenArray<GraphNode>& nodes, int index)
{
    const GraphNode* node = nodes.get(index);
    const Vector position = nodePosition(world, nodes, index);
    JsonWriter json;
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

std::string linksText(const GenArray<GraphNode>& nodes, int node)
{
    JsonWriter json;
    json.beginArray();
    for (const Adjacency& link : nodes.get(node)->linksInOrder()) {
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

void writeRoutes(JsonWriter& json, const GenArray<GraphNode>& nodes, const SceneRoutes& routes)
{
    json.key("route");
    writeNodes(json, routes.greedy.nodes);
    json.key("routeReachesGoal");
    json.value(routes.greedy.end == WalkEnd::AtGoal);
    json.key("routeLength");
    json.value(walkLength(nodes, routes.greedy.nodes));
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

void writeSceneJson(JsonWriter& json, const WorldView& world, const GenArray<GraphNode>& nodes,
                    const world_file::WorldSetting& setting, const SceneRoutes& routes, int threads,
                    Progress& progress)
{
    json.beginObject(JsonWriter::Layout::ItemPerLine);
    progress.update("writing the world", 0, 0);
    world_file::writeWorld(json, world, setting);
    json.key("nodes");
    writeArrayInBlocks(json, nodes.getLength(), threads, "writing the nodes", progress,
                       [&](int k) { return nodeText(world, nodes, k); });
    // Both arrays run over the same indices: entry k here holds the links of entry k of "nodes".
    json.key("links");
    writeArrayInBlocks(json, nodes.getLength(), threads, "writing the links", progress,
                       [&](int k) { return linksText(nodes, k); });
    writeRoutes(json, nodes, routes);
    json.endObject();
}

} // namespace scene
