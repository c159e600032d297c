#include "tools/scene/scene_tool.h"

#include <windows.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <functional>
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
#include "tools/scene/json_writer.h"
#include "tools/scene/progress.h"
#include "tools/scene/route_overlay.h"
#include "tools/scene/scene_json.h"
#include "tools/scene/scene_options.h"
#include "tools/scene/shortest_route.h"
#include "tools/scene/study.h"
#include "tools/scene/study_csv.h"
#include "tools/scene/study_plot.h"
#include "tools/scene/threaded_build.h"
#include "tools/scene/world_file.h"
#include "world/obstacles.h"
#include "world/poly.h"
#include "world/random_source.h"
#include "world/world_state.h"

#ifndef TAMREL_VERSION
#define TAMREL_VERSION "unknown"
#endif

namespace scene {
namespace {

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

// Writes every requested file, each whole or not at all; on any failure none
// of them is put in place. The routes are found once, by findRoutes: before
// the picture when it shows the shortest route, else while the JSON is
// written.
bool writeOutputs(const Options& options, std::optional<unsigned> seed,
                  const std::function<SceneRoutes()>& findRoutes, int threads, std::ostream& out, std::ostream& err,
                  Progress& progress)
{
    std::unique_ptr<OutputFile> png;
    std::unique_ptr<OutputFile> json;
    std::string error;
    std::optional<SceneRoutes> routes;
    const std::function<SceneRoutes()> routesForJson = [&] { return routes ? *routes : findRoutes(); };
    if (options.pngFile) {
        renderFrame();
        if (options.overlayShortest) {
            routes = findRoutes();
            if (routes->shortest) {
                drawShortestRoute(routes->shortest->nodes);
            }
        }
        png = std::make_unique<OutputFile>(*options.pngFile);
        if (png->stream() == nullptr || !png_file::write(png->stream(), g_canvas->capture(), error) || !png->close()) {
            err << "tamrel-scene: " << (error.empty() ? png->error() : "cannot write " + *options.pngFile + ": " + error)
                << "\n";
            return false;
        }
    }
    if (options.jsonFile && *options.jsonFile != "-") {
        json = std::make_unique<OutputFile>(*options.jsonFile);
        JsonWriter writer([&json](const std::string& text) { return json->append(text); });
        writeSceneJson(writer, options.width, options.height, seed, routesForJson, threads, progress);
        if (!writer.finish() || !json->close()) {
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
        JsonWriter writer([&out](const std::string& text) { return static_cast<bool>(out << text); });
        writeSceneJson(writer, options.width, options.height, seed, routesForJson, threads, progress);
        writer.finish();
    }
    return true;
}

// One world: made, built, and written to the files asked for.
int runScene(const Options& options, std::istream& in, std::ostream& out, std::ostream& err)
{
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
        seedRandom(*seed);
        scatterObstacles(g_canvas->getHalfWidth(), g_canvas->getHalfHeight());
        // As the program's "Check Tamrel": the generator is not seeded again.
        for (int k = 0; k < options.regenerations; ++k) {
            clearObstacles();
            scatterObstacles(g_canvas->getHalfWidth(), g_canvas->getHalfHeight());
        }
    }
    g_start = chosenPoint(options.start, world ? world->start : std::nullopt, initialStart());
    g_goal = chosenPoint(options.goal, world ? world->goal : std::nullopt, initialGoal());
    g_cursorX = options.cursorX;
    g_cursorY = options.cursorY;

    Progress progress(!options.quiet);
    const int threads = options.threads.value_or(availableCores());
    buildGraphOnThreads(threads, progress);
    const int goal = g_nodes.getLength() - 1;
    if (!options.pngFile && !options.jsonFile) {
        out << "seed " << (seed ? std::to_string(*seed) : "none") << ": " << g_polys.getLength() << " polygons, "
            << g_nodes.getLength() << " nodes; the greedy route "
            << (walkGreedily(0).nodes.back() == goal ? "reaches" : "does not reach") << " the goal\n";
        return EXIT_OK;
    }
    const auto findRoutes = [goal] { return SceneRoutes{walkGreedily(0).nodes, shortestRoute(0, goal)}; };
    const bool written = writeOutputs(options, seed, findRoutes, threads, out, err, progress);
    progress.clear();
    clearGraphOnThreads(threads);
    return written ? EXIT_OK : EXIT_FAILED;
}

// The output files of a study are made before it runs, so that one that
// cannot be written is refused at once, with nothing written.
std::unique_ptr<OutputFile> studyOutput(const std::optional<std::string>& path)
{
    if (!path) {
        return nullptr;
    }
    auto file = std::make_unique<OutputFile>(*path);
    if (file->stream() == nullptr) {
        throw BadInput(file->error());
    }
    return file;
}

// Many worlds: the summary printed, the rows and the figure written.
int runStudyCommand(const Options& options, std::ostream& out, std::ostream& err)
{
    if (options.plotFile && !canPlot()) {
        throw BadInput("--plot: this build of tamrel-scene draws no plots");
    }
    std::unique_ptr<OutputFile> csv = studyOutput(options.csvFile);
    std::unique_ptr<OutputFile> plot = studyOutput(options.plotFile);
    const StudyPlan plan{*options.studyWorlds, options.seed.value_or(1), options.placement, options.width,
                         options.height};
    SceneState state(options.width, options.height);
    Progress progress(!options.quiet);
    const auto started = std::chrono::steady_clock::now();
    const std::vector<WorldResult> results = runStudy(plan, progress);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    progress.clear();
    if (csv) {
        if (!csv->append(studyCsv(results)) || !csv->close()) {
            err << "tamrel-scene: " << csv->error() << "\n";
            return EXIT_FAILED;
        }
    }
    if (plot) {
        std::string error;
        const std::string title = "Greedy against shortest: " + std::to_string(plan.worlds) + " worlds, "
            + (plan.placement == Placement::Program ? "program" : "random") + " placement";
        if (!plot->close() || !plotStudy(results, title, plot->temporaryPath(), error)) {
            err << "tamrel-scene: cannot draw " << *options.plotFile << ": "
                << (error.empty() ? plot->error() : error) << "\n";
            return EXIT_FAILED;
        }
    }
    for (OutputFile* file : {csv.get(), plot.get()}) {
        if (file != nullptr && !file->commit()) {
            err << "tamrel-scene: " << file->error() << "\n";
            return EXIT_FAILED;
        }
    }
    printSummary(plan, results, seconds, out);
    return EXIT_OK;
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
        return options.studyWorlds ? runStudyCommand(options, out, err) : runScene(options, in, out, err);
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
