#include "tools/scene/scene_tool.h"

#include <windows.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "app/frame.h"
#include "app/globals.h"
#include "app/obstacle_area.h"
#include "graph/graph_node.h"
#include "graph/greedy_route.h"
#include "graph/shortest_route.h"
#include "render/canvas.h"
#include "tools/png_file.h"
#include "tools/scene/json_writer.h"
#include "tools/scene/output_file.h"
#include "tools/scene/progress.h"
#include "tools/scene/route_overlay.h"
#include "tools/scene/scene_json.h"
#include "tools/scene/scene_options.h"
#include "tools/scene/stream_output.h"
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

// The whole text of a world: standard input for "-", else the named file;
// refused with the system's reason when it cannot be read.
std::string worldText(const std::string& file, std::istream& in)
{
    if (file == "-") {
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) {
            throw BadInput("cannot read standard input");
        }
        return text;
    }
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (stream == nullptr) {
        throw BadInput("cannot read " + file + ": " + std::strerror(errno));
    }
    std::string text;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        text.append(buffer, got);
    }
    // A folder opens but cannot be read.
    const bool failed = std::ferror(stream) != 0;
    const int reason = errno;
    std::fclose(stream);
    if (failed) {
        throw BadInput("cannot read " + file + ": " + std::strerror(reason));
    }
    return text;
}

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
    StreamOutput standardOutput(out, "standard output");
    if (!standardOutput.append(text) || !standardOutput.finish()) {
        err << "tamrel-scene: " << standardOutput.error() << "\n";
        return false;
    }
    return true;
}

// Writes the image as a PNG into the opened output and finishes it; false,
// with the reason on `err`, when it cannot.
bool writePng(OutputFile& file, const PixelImage& image, const std::string& path, std::ostream& err)
{
    std::string error;
    if (!png_file::write(file.stream(), image, error) || !file.close()) {
        err << "tamrel-scene: " << (error.empty() ? file.error() : "cannot write " + path + ": " + error) << "\n";
        return false;
    }
    return true;
}

// An output opened before any work, so that one that cannot be written is
// refused at once with nothing written; none for "-", standard output.
std::unique_ptr<OutputFile> openOutput(const std::optional<std::string>& path)
{
    if (!path || *path == "-") {
        return nullptr;
    }
    auto file = std::make_unique<OutputFile>(*path);
    if (file->stream() == nullptr) {
        throw BadInput(file->error());
    }
    return file;
}

void refuseOneFileTwice(const OutputFile* a, const char* aFlag, const OutputFile* b, const char* bFlag)
{
    if (a != nullptr && b != nullptr && a->sameFileAs(*b)) {
        throw BadInput(std::string(aFlag) + " and " + bFlag + " name the same file");
    }
}

// What a scene writes: files, devices or pipes, and JSON on standard output
// when --json is "-".
struct SceneOutputs {
    std::unique_ptr<OutputFile> png;
    std::unique_ptr<OutputFile> json;
};

SceneOutputs openSceneOutputs(const Options& options)
{
    SceneOutputs outputs{openOutput(options.pngFile), openOutput(options.jsonFile)};
    refuseOneFileTwice(outputs.png.get(), "--png", outputs.json.get(), "--json");
    return outputs;
}

// Writes every requested output, each file whole or not at all; on any
// failure none of them is put in place. The routes are found once, when the
// picture's overlay or the JSON first needs them.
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
    if (outputs.png) {
        renderFrame();
        if (options.overlayShortest && routes().shortest) {
            drawShortestRoute(routes().shortest->nodes);
        }
        if (!writePng(*outputs.png, g_canvas->capture(), *options.pngFile, err)) {
            return false;
        }
    }
    // The JSON, made and handed to `sink` as it is written; false when the
    // sink refused any of it.
    const auto writeJson = [&](JsonWriter::Sink sink) {
        JsonWriter writer(std::move(sink));
        writeSceneJson(writer, options.width, options.height, seed, routes(), threads, progress);
        return writer.finish();
    };
    if (outputs.json) {
        OutputFile& json = *outputs.json;
        if (!writeJson([&json](const std::string& text) { return json.append(text); }) || !json.close()) {
            err << "tamrel-scene: " << json.error() << "\n";
            return false;
        }
    }
    for (OutputFile* file : {outputs.png.get(), outputs.json.get()}) {
        if (file != nullptr && !file->commit()) {
            err << "tamrel-scene: " << file->error() << "\n";
            return false;
        }
    }
    if (options.jsonFile && *options.jsonFile == "-") {
        // Written as it is made, not held whole for printAll.
        StreamOutput standardOutput(out, "standard output");
        if (!writeJson([&standardOutput](const std::string& text) { return standardOutput.append(text); })
            || !standardOutput.finish()) {
            err << "tamrel-scene: " << standardOutput.error() << "\n";
            return false;
        }
    }
    return true;
}

// One world: made, built, and written to the outputs asked for.
int runScene(const Options& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    SceneOutputs outputs = openSceneOutputs(options);
    std::optional<WorldDescription> world;
    std::optional<unsigned> seed;
    if (options.worldFile) {
        const std::string& file = *options.worldFile;
        world = readWorld(worldText(file, in), file == "-" ? "standard input" : file);
    } else {
        seed = options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr));
    }

    SceneState state(options.width, options.height);
    if (world) {
        addPolygons(*world);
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
    const int threads = options.threads.value_or(defaultThreads());
    buildGraphOnThreads(threads, progress);
    if (!options.pngFile && !options.jsonFile) {
        const bool reaches = walkGreedily(0).end == WalkEnd::AtGoal;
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

// Many worlds: the summary printed, the rows and the figure written. With the
// rows on standard output, the summary goes to standard error.
int runStudyCommand(const Options& options, std::ostream& out, std::ostream& err)
{
    if (options.plotFile && !canPlot()) {
        throw BadInput("--plot: this build of tamrel-scene draws no plots");
    }
    const bool rowsToStandardOutput = options.csvFile && *options.csvFile == "-";
    std::unique_ptr<OutputFile> csv = openOutput(options.csvFile);
    std::unique_ptr<OutputFile> plot = openOutput(options.plotFile);
    refuseOneFileTwice(csv.get(), "--csv", plot.get(), "--plot");
    const StudyPlan plan{*options.studyWorlds, options.seed.value_or(1), options.placement, options.width,
                         options.height};
    SceneState state(options.width, options.height);
    Progress progress(!options.quiet);
    const auto started = std::chrono::steady_clock::now();
    const std::vector<WorldResult> results = runStudy(plan, progress);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    progress.clear();
    if (csv && (!csv->append(studyCsv(results)) || !csv->close())) {
        err << "tamrel-scene: " << csv->error() << "\n";
        return EXIT_FAILED;
    }
    if (plot) {
        std::string error;
        const std::string title = "Greedy against shortest: " + std::to_string(plan.worlds) + " worlds, "
            + (plan.placement == Placement::Program ? "program" : "random") + " placement";
        const std::optional<PixelImage> figure = drawStudy(results, title, error);
        if (!figure) {
            err << "tamrel-scene: cannot draw " << *options.plotFile << ": " << error << "\n";
            return EXIT_FAILED;
        }
        if (!writePng(*plot, *figure, *options.plotFile, err)) {
            return EXIT_FAILED;
        }
    }
    for (OutputFile* file : {csv.get(), plot.get()}) {
        if (file != nullptr && !file->commit()) {
            err << "tamrel-scene: " << file->error() << "\n";
            return EXIT_FAILED;
        }
    }
    if (rowsToStandardOutput) {
        if (!printAll(out, err, studyCsv(results))) {
            return EXIT_FAILED;
        }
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
        err << "tamrel-scene: " << problem.what() << "\n"
            << "Try 'tamrel-scene --help'.\n";
        return EXIT_BAD_INPUT;
    } catch (const std::bad_alloc&) {
        err << "tamrel-scene: out of memory\n";
        return EXIT_FAILED;
    }
}

} // namespace scene
