#include "tools/scene/scene_tool.h"

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "app/program_graph.h"
#include "app/program_world.h"
#include "app/frame.h"
#include "app/frame_overlay.h"
#include "app/globals.h"
#include "graph/graph_node.h"
#include "render/canvas.h"
#include "tools/png_file.h"
#include "tools/scene/json_writer.h"
#include "tools/output/output_file.h"
#include "tools/scene/progress.h"
#include "tools/scene/scene_json.h"
#include "tools/scene/scene_options.h"
#include "tools/scene/scene_outputs.h"
#include "tools/output/stream_output.h"
#include "tools/scene/study.h"
#include "tools/scene/study_csv.h"
#include "tools/scene/study_plot.h"
#include "tools/scene/threaded_build.h"
#include "tools/scene/world_file.h"
#include "world/poly.h"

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
        setFrameOverlay(FrameOverlay{});
    }

    HWND window;
};

// The flag's point, else the world file's, else the program's own.
Vector chosenPoint(const std::optional<Point>& flag, const std::optional<Point>& fromWorld, const Vector& fallback)
{
    const std::optional<Point>& chosen = flag.has_value() ? flag : fromWorld;
    return chosen.has_value() ? Vector(chosen->x, chosen->y, 0) : fallback;
}

// Writes the text to standard output (`out`); false, with the reason on
// `err`, when it cannot be written whole.
bool printAll(std::ostream& out, std::ostream& err, const std::string& text)
{
    output::StreamOutput standardOutput(out, "standard output");
    if (!standardOutput.append(text) || !standardOutput.finish()) {
        report(err, standardOutput.error());
        return false;
    }
    return true;
}

// Writes the image as a PNG into the opened output and finishes it; false,
// with the reason on `err`, when it cannot.
bool writePng(output::OutputFile& file, const PixelImage& image, const std::string& path, std::ostream& err)
{
    std::string error;
    if (!png_file::write(file.stream(), image, error) || !file.close()) {
        report(err, error.empty() ? file.error() : "cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

// Writes every requested output, each file whole or not at all; on any
// failure none of them is put in place, and JSON on standard output is
// written last. The routes are found once, when the JSON first needs them.
bool writeOutputs(const Options& options, std::optional<unsigned> seed, SceneOutputs& outputs, int threads,
                  std::ostream& out, std::ostream& err, Progress& progress)
{
    std::optional<SceneRoutes> found;
    const auto routes = [&found]() -> const SceneRoutes& {
        if (!found) {
            found = SceneRoutes{walkGreedily(0), shortestRoute(0, g_nodes.getLength() - 1)};
        }
        return *found;
    };
    if (Output* png = outputs.find("--png")) {
        setFrameOverlay(FrameOverlay{options.overlayShortest, options.walkSteps.value_or(-1)});
        renderFrame();
        if (!writePng(*png->file, g_canvas->capture(), png->path, err)) {
            return false;
        }
    }
    Output* json = outputs.find("--json");
    // The JSON, made and handed to the output as it is written.
    const auto writeJson = [&]() {
        TextOutput text(*json, out);
        JsonWriter writer([&text](const std::string& piece) { return text.append(piece); });
        writeSceneJson(writer, options.width, options.height, seed, routes(), threads, progress);
        if (!writer.finish() || !text.finish()) {
            report(err, text.error());
            return false;
        }
        return true;
    };
    if (json != nullptr && json->file && !writeJson()) {
        return false;
    }
    if (!outputs.commitAll(err)) {
        return false;
    }
    return json == nullptr || json->file || writeJson();
}

// One world: made, built, and written to the outputs asked for.
int runScene(Options options, std::istream& in, std::ostream& out, std::ostream& err)
{
    SceneOutputs outputs({{"--png", options.pngFile}, {"--json", options.jsonFile}});
    Progress progress(!options.quiet);
    std::optional<WorldDescription> world;
    std::optional<unsigned> seed;
    if (options.worldFile) {
        const std::string& file = *options.worldFile;
        world = readWorld(readWorldText(file, in, progress), file == "-" ? "standard input" : file, progress);
        if (world->size && !options.sizeGiven) {
            options.width = world->size->width;
            options.height = world->size->height;
        }
        if (world->cursor && !options.cursorGiven) {
            options.cursorX = static_cast<int>(world->cursor->x);
            options.cursorY = static_cast<int>(world->cursor->y);
        }
    } else {
        seed = options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr));
    }

    SceneState state(options.width, options.height);
    if (world) {
        addPolygons(*world, &progress);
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

    const int threads = buildGraphOnThreads(startableThreads(options.threads.value_or(defaultThreads())), progress);
    if (outputs.empty()) {
        const bool reaches = walkGreedily(0).end == WalkEnd::AtGoal;
        progress.clear();
        const bool printed = printAll(out, err,
                                      "seed " + (seed ? std::to_string(*seed) : "none") + ": "
                                          + std::to_string(g_polys.getLength()) + " polygons, "
                                          + std::to_string(g_nodes.getLength()) + " nodes; the greedy route "
                                          + (reaches ? "reaches" : "does not reach") + " the goal\n");
        return printed ? EXIT_OK : EXIT_FAILED;
    }
    const bool written = writeOutputs(options, seed, outputs, threads, out, err, progress);
    progress.clear();
    return written ? EXIT_OK : EXIT_FAILED;
}

// Many worlds: the rows written as they are made, then the figure and the
// summary. With the rows on standard output, the summary goes to standard
// error.
int runStudyCommand(const Options& options, std::ostream& out, std::ostream& err)
{
    if (options.plotFile) {
        const std::string problem = plottingProblem();
        if (!problem.empty()) {
            throw SystemRefusal("--plot: " + problem, 0);
        }
    }
    SceneOutputs outputs({{"--csv", options.csvFile}, {"--plot", options.plotFile}});
    Output* csv = outputs.find("--csv");
    Output* plot = outputs.find("--plot");
    const bool rowsToStandardOutput = csv != nullptr && !csv->file;
    std::optional<TextOutput> rows;
    if (csv != nullptr) {
        rows.emplace(*csv, out);
        if (!rows->append(studyCsvHeader())) {
            report(err, rows->error());
            return EXIT_FAILED;
        }
    }
    const StudyPlan plan{*options.studyWorlds, options.seed.value_or(1), options.placement, options.width,
                         options.height};
    SceneState state(options.width, options.height);
    Progress progress(!options.quiet);
    const auto started = std::chrono::steady_clock::now();
    const auto writeRows = [&rows](const std::vector<WorldResult>& batch) {
        if (!rows) {
            return true;
        }
        for (const WorldResult& result : batch) {
            if (!rows->append(studyCsvRow(result))) {
                return false;
            }
        }
        return rows->flush();
    };
    const int workers = options.threads.value_or(defaultStudyWorkers(plan.worlds));
    const std::vector<WorldResult> results = runStudy(plan, workers, progress, writeRows);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    progress.clear();
    if (rows && (static_cast<int>(results.size()) < plan.worlds || !rows->finish())) {
        report(err, rows->error());
        return EXIT_FAILED;
    }
    if (plot != nullptr) {
        std::string error;
        const std::string title = "Greedy against shortest: " + std::to_string(plan.worlds) + " worlds, "
            + (plan.placement == Placement::Program ? "program" : "random") + " placement";
        const std::optional<PixelImage> figure = drawStudy(results, title, error);
        if (!figure) {
            report(err, "cannot draw " + plot->path + ": " + error);
            return EXIT_FAILED;
        }
        if (!writePng(*plot->file, *figure, plot->path, err)) {
            return EXIT_FAILED;
        }
    }
    if (!outputs.commitAll(err)) {
        return EXIT_FAILED;
    }
    if (rowsToStandardOutput) {
        printSummary(plan, results, seconds, err);
        return EXIT_OK;
    }
    std::ostringstream summary;
    printSummary(plan, results, seconds, summary);
    return printAll(out, err, summary.str()) ? EXIT_OK : EXIT_FAILED;
}

} // namespace

int runSceneTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    try {
        const Options options = parseOptions(args);
        if (options.help || options.version) {
            const std::string text = options.help ? usage() : "tamrel-scene " TAMREL_VERSION "\n";
            return printAll(out, err, text) ? EXIT_OK : EXIT_FAILED;
        }
        return options.studyWorlds ? runStudyCommand(options, out, err) : runScene(options, in, out, err);
    } catch (const BadInput& problem) {
        report(err, problem.what());
        err << "Try 'tamrel-scene --help'.\n";
        return EXIT_BAD_INPUT;
    } catch (const SystemRefusal& problem) {
        report(err, problem.what());
        return problem.exitCode();
    } catch (const std::bad_alloc&) {
        report(err, "out of memory");
        return EXIT_FAILED;
    } catch (const std::runtime_error& problem) {
        report(err, problem.what());
        return EXIT_FAILED;
    }
}

} // namespace scene
