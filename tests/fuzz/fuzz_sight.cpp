// The fast line of sight against the plain one on arbitrary worlds: up to 12
// polygons of 3 to 6 corners anywhere (convex or not, corners shared or
// repeated), the start and the goal anywhere, most coordinates on a grid of
// quarter units within +-8192 so that segments meet sides and corners
// exactly, some at any double, NaN and infinities included. The two builders
// must make the same graph, link for link and cost for cost.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/globals.h"
#include "app/program_graph.h"
#include "app/program_world.h"
#include "graph/graph_node.h"
#include "tests/support/straightforward_graph.h"
#include "world/poly.h"

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    std::uint8_t byte() { return position < size ? data[position++] : 0; }

    // A quarter-unit coordinate, or now and then any double at all.
    double coordinate()
    {
        const std::uint8_t kind = byte();
        if (kind == 0xFF) {
            double value = 0;
            if (position + sizeof value <= size) {
                std::memcpy(&value, data + position, sizeof value);
                position += sizeof value;
            }
            return value;
        }
        const auto low = static_cast<std::int16_t>(byte() | (byte() << 8));
        // Small worlds most of the time: coordinates within +-64 meet more.
        return kind < 0xC0 ? (low % 256) / 4.0 : low / 4.0;
    }

    Vector point() { return Vector(coordinate(), coordinate(), 0); }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

struct Link {
    int target;
    double cost;
};

std::vector<std::vector<Link>> graphLinks()
{
    std::vector<std::vector<Link>> links(static_cast<std::size_t>(g_nodes.getLength()));
    for (int i = 0; i < g_nodes.getLength(); ++i) {
        for (const Adjacency& link : g_nodes.get(i)->linksInOrder()) {
            links[static_cast<std::size_t>(i)].push_back({link.target, link.cost});
        }
    }
    return links;
}

bool sameCost(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    g_polys.clear();
    const int polygons = 1 + bytes.byte() % 12;
    for (int i = 0; i < polygons; ++i) {
        auto* poly = new Poly(3 + bytes.byte() % 4);
        for (int j = 0; j < poly->getCount(); ++j) {
            poly->setVertex(j, bytes.point());
        }
        poly->computeBounds();
        g_polys.add(poly);
    }
    g_start = bytes.point();
    g_goal = bytes.point();

    buildGraphStraightforward(programWorld(), g_nodes);
    const std::vector<std::vector<Link>> expected = graphLinks();
    buildGraph();
    const std::vector<std::vector<Link>> actual = graphLinks();
    if (actual.size() != expected.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i].size() != expected[i].size()) {
            std::abort();
        }
        for (std::size_t k = 0; k < actual[i].size(); ++k) {
            if (actual[i][k].target != expected[i][k].target || !sameCost(actual[i][k].cost, expected[i][k].cost)) {
                std::abort();
            }
        }
    }
    g_nodes.clear();
    g_polys.clear();
    return 0;
}
