#include "tools/scene/scene_tool.h"

#include <windows.h>

#include <nlohmann/json.hpp>

#include <ctime>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/frame.h"
#include "app/globals.h"
#include "app/obstacle_area.h"
#include "graph/graph_builder.h"
#include "graph/graph_node.h"
#include "graph/greedy_route.h"
#include "graph/node_lookup.h"
#include "render/canvas.h"
#include "tools/png_file.h"
#include "tools/scene/output_file.h"
#include "tools/scene/scene_options.h"
#include "tools/scene/shortest_route.h"
#include "tools/scene/world_file.h"
#include "world/poly.h"
#include "world/world_state.h"

#ifndef TAMREL_VERSION
#define TAMREL_VERSION "unknown"
#endif

namespace scene {
namespace {

using Json = nlohmann::ordered_json;

// The program's state set up for one scene and taken down after it, so that
// every run starts as the program does.
class SceneState {
public:
    SceneState(int width, int height)
        : window(CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr,
                                 nullptr))
    {
        reset();
        g_hPicture = window;
        g_canvas = new Canvas(window);
    }

    ~SceneState()
    {
        reset();
        DestroyWindow(window);
    }

    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;


private:
    static void reset()
    {
        g_polys.clear();
        g_nodes.clear();
        delete g_canvas;
        g_canvas = nullptr;
        g_hPicture = nullptr;
        g_start = initialStart();
        g_goal = initialGoal();
        g_cursorX = 0;
        g_cursorY = 0;
    }

    HWND window;
};

WorldDescription loadWorld(const std::string& file, std::istream& in)
{
    if (file == "-") {
        return readWorld(in, "standard input");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw BadInput("cannot read " + file);
    }
    // A folder opens but cannot be read.
    if (stream.peek() == std::ifstream::traits_type::eof() && stream.bad()) {
        throw BadInput("cannot read " + file);
    }
    WorldDescription world = readWorld(stream, file);
    if (stream.bad()) {
        throw BadInput("cannot read " + file);
    }
    return world;
}

// The flag's point, else the world file's, else the program's own.
Vector chosenPoint(const std::optional<Point>& flag, const std::optional<Point>& fromWorld, const Vector& fallback)
{
    const std::optional<Point>& chosen = flag.has_value() ? flag : fromWorld;
    return chosen.has_value() ? Vector(chosen->x, chosen->y, 0) : fallback;
}

void placePolygons(const WorldDescription& world)
{
    for (const std::vector<Point>& corners : world.polygons) {
        auto* poly = new Poly(static_cast<int>(corners.size()));
        for (std::size_t k = 0; k < corners.size(); ++k) {
            poly->setVertex(static_cast<int>(k), Vector(corners[k].x, corners[k].y, 0));
        }
        poly->computeBounds();
        g_polys.add(poly);
    }
}

Json pair(double x, double y)
{
    return Json::array({x, y});
}

Json describeScene(const Options& options, std::optional<unsigned> seed)
{
    Json scene;
    scene["size"] = Json::array({options.width, options.height});
    scene["seed"] = seed ? Json(*seed) : Json(nullptr);
    scene["start"] = pair(g_start.getX(), g_start.getY());
    scene["goal"] = pair(g_goal.getX(), g_goal.getY());
    scene["cursor"] = Json::array({g_cursorX, g_cursorY});
    Json polygons = Json::array();
    for (int i = 0; i < g_polys.getLength(); ++i) {
        Json corners = Json::array();
        for (int j = 0; j < g_polys.get(i)->getCount(); ++j) {
            const Vector corner = g_polys.get(i)->getVertex(j);
            corners.push_back(pair(corner.getX(), corner.getY()));
        }
        polygons.push_back(corners);
    }
    scene["polygons"] = polygons;
    Json nodes = Json::array();
    Json links = Json::array();
    for (int i = 0; i < g_nodes.getLength(); ++i) {
        const GraphNode* node = g_nodes.get(i);
        const Vector position = nodePosition(i);
        nodes.push_back({{"poly", node->getPoly()},
                         {"vertex", node->getVertex()},
                         {"x", position.getX()},
                         {"y", position.getY()},
                         {"h", node->getH()}});
        Json nodeLinks = Json::array();
        for (const Adjacency& link : node->linksInOrder()) {
            nodeLinks.push_back({{"target", link.target}, {"cost", link.cost}});
        }
        links.push_back(nodeLinks);
    }
    scene["nodes"] = nodes;
    scene["links"] = links;
    const int goal = g_nodes.getLength() - 1;
    const std::vector<int> walk = greedyWalk(0);
    scene["route"] = walk;
    scene["routeReachesGoal"] = walk.back() == goal;
    scene["routeLength"] = walkLength(walk);
    const std::optional<Route> best = shortestRoute(0, goal);
    scene["shortest"] = best ? Json{{"route", best->nodes}, {"length", best->length}} : Json(nullptr);
    return scene;
}

// Writes every requested file, each whole or not at all; on any failure none
// of them is put in place.
bool writeOutputs(const Options& options, const PixelImage& frame, const Json& scene, std::ostream& out,
                  std::ostream& err)
{
    std::unique_ptr<OutputFile> png;
    std::unique_ptr<OutputFile> json;
    std::string error;
    if (options.pngFile) {
        png = std::make_unique<OutputFile>(*options.pngFile);
        if (png->stream() == nullptr || !png_file::write(png->stream(), frame, error) || !png->close()) {
            err << "tamrel-scene: " << (error.empty() ? png->error() : "cannot write " + *options.pngFile + ": " + error)
                << "\n";
            return false;
        }
    }
    const std::string text = scene.dump(2) + "\n";
    if (options.jsonFile && *options.jsonFile != "-") {
        json = std::make_unique<OutputFile>(*options.jsonFile);
        if (json->stream() == nullptr || std::fwrite(text.data(), 1, text.size(), json->stream()) != text.size()
            || !json->close()) {
            err << "tamrel-scene: " << json->error() << "\n";
            return false;
        }
    }
    for (OutputFile* file : {png.get(), json.get()}) {
        if (file != nullptr && !file->commit()) {
            err << "tamrel-scene: " << file->error() << "\n";
            return false;
        }
    }
    if (options.jsonFile && *options.jsonFile == "-") {
        out << text;
    }
    return true;
}

} // namespace

int runSceneTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    try {
        const Options options = parseOptions(args);
        if (options.help) {
            out << USAGE;
            return EXIT_OK;
        }
        if (options.version) {
            out << "tamrel-scene " << TAMREL_VERSION << "\n";
            return EXIT_OK;
        }
        std::optional<WorldDescription> world;
        std::optional<unsigned> seed;
        if (options.worldFile) {
            world = loadWorld(*options.worldFile, in);
        } else {
            seed = options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr));
        }

        SceneState state(options.width, options.height);
        if (world) {
            placePolygons(*world);
        } else {
            std::srand(*seed);
            scatterObstacles(g_canvas->getHalfWidth(), g_canvas->getHalfHeight());
        }
        g_start = chosenPoint(options.start, world ? world->start : std::nullopt, initialStart());
        g_goal = chosenPoint(options.goal, world ? world->goal : std::nullopt, initialGoal());
        g_cursorX = options.cursorX;
        g_cursorY = options.cursorY;

        buildGraph();
        renderFrame();
        const Json scene = describeScene(options, seed);
        if (!options.pngFile && !options.jsonFile) {
            out << "seed " << (seed ? std::to_string(*seed) : "none") << ": " << g_polys.getLength() << " polygons, "
                << g_nodes.getLength() << " nodes; the greedy route "
                << (scene["routeReachesGoal"].get<bool>() ? "reaches" : "does not reach") << " the goal\n";
            return EXIT_OK;
        }
        return writeOutputs(options, g_canvas->capture(), scene, out, err) ? EXIT_OK : EXIT_FAILED;
    } catch (const BadInput& problem) {
        err << "tamrel-scene: " << problem.what() << "\n"
            << "Try 'tamrel-scene --help'.\n";
        return EXIT_BAD_INPUT;
    } catch (const std::bad_alloc&) {
        err << "tamrel-scene: out of memory\n";
        return EXIT_FAILED;
    }
}

} // namespace scene
