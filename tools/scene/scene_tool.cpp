/*
 * Runs the command line tool from arguments to exit code. runSceneTool parses the options, answers
 * help and version, and hands over to runScene for one world or runStudyCommand for many; errors
 * thrown on the way come back to it and become a message and an exit code. Both commands open
 * their outputs before the long work, write into them, and commit the files only when the writing
 * to files has succeeded.
 */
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

#include "graph/greedy_route.h"
#include "graph/shortest_route.h"
#include "frame/frame_drawing.h"
#include "graph/graph_node.h"
#include "render/canvas.h"
#include "files/png_file.h"
#include "files/output_file.h"
#include "tools/scene/progress.h"
#include "tools/scene/scene_flags.h"
#include "tools/scene/scene_json.h"
#include "tools/scene/scene_options.h"
#include "tools/scene/scene_outputs.h"
#include "tools/scene/scene_values.h"
#include "files/stream_output.h"
#include "tools/scene/study.h"
#include "tools/scene/study_csv.h"
#include "tools/scene/study_plot.h"
#include "tools/scene/threaded_build.h"
#include "tools/scene/scene_world.h"
#include "world/obstacle_area.h"
#include "world/random_sequence.h"
#include "world_file/world_reader.h"
#include "world/poly.h"
#include "world/world_rules.h"

#ifndef TAMREL_VERSION
// This has to be a string literal, as the version text joins it to its neighbours by literal
// concatenation.
#define TAMREL_VERSION "unknown"
#endif

namespace scene {
namespace {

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
        // An empty `error` means the image was written and the close failed, so the reason is the
        // file's. Otherwise the PNG writer gave the reason, and the path is added to it.
        report(err, error.empty() ? file.error() : "cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

// Writes every requested output, each file whole or not at all; on any
// failure none of them is put in place, and JSON on standard output is
// written last. The routes are found once, when the JSON first needs them.
bool writeOutputs(const Options& options, const SceneWorld& scene, std::optional<unsigned> seed, SceneOutputs& outputs,
                  int threads, std::ostream& out, std::ostream& err, Progress& progress)
{
    const WorldView world = scene.world();
    std::optional<SceneRoutes> found;
    // Routes run from node 0, the shortest one to the last node, so the graph must be built before
    // this is called. The result is kept in `found`, and a later call returns the same object.
    const auto routes = [&]() -> const SceneRoutes& {
        if (!found) {
            progress.update("finding the routes", 0, 0);
            found = SceneRoutes{walkGreedily(scene.nodes, 0), shortestRoute(scene.nodes, 0, scene.nodes.getLength() - 1)};
        }
        return *found;
    };
    if (Output* png = outputs.find(&Options::pngFile)) {
        progress.update("drawing the frame", 0, 0);
        Canvas canvas(options.width, options.height);
        drawFrame(canvas, world, scene.nodes, scene.cursorX, scene.cursorY,
                  FrameOverlay{options.overlayShortest, options.walkSteps.value_or(-1)});
        progress.update("writing the PNG", 0, 0);
        if (!writePng(*png->file, canvas.capture(), png->path, err)) {
            return false;
        }
    }
    Output* json = outputs.find(&Options::jsonFile);
    // The JSON, made and handed to the output as it is written.
    const auto writeJson = [&]() {
        TextOutput text(*json, out);
        // The writer hands its pieces to `text` by reference, so `text` is declared first and
        // outlives it.
        JsonWriter writer([&text](const std::string& piece) { return text.append(piece); });
        const world_file::WorldSetting setting{{options.width, options.height}, scene.cursorX, scene.cursorY, seed};
        writeSceneJson(writer, world, scene.nodes, setting, routes(), threads, progress);
        // The writer is finished before the text, since it may still have pieces to hand on.
        // Either failure is reported with the reason `text` holds, because that is where the bytes
        // go.
        if (!writer.finish() || !text.finish()) {
            report(err, text.error());
            return false;
        }
        return true;
    };
    // JSON bound for a file is written before the commit, so that a failure here returns while no
    // file has been put in place.
    if (json != nullptr && json->file && !writeJson()) {
        return false;
    }
    if (!outputs.commitAll(err)) {
        return false;
    }
    // Three cases end here: no JSON was asked for, it went to a file above, or it goes to standard
    // output now. Bytes sent there cannot be taken back, so they wait until the files are
    // committed.
    return json == nullptr || json->file || writeJson();
}

// What the world reader tells of its work, on the progress line.
world_file::ReadProgress toldOn(Progress& progress)
{
    // The returned function refers to `progress`, which must live for as long as the reader may
    // call it.
    return [&progress](const char* phase, long long done, long long total) { progress.update(phase, done, total); };
}

// One world: made, built, and written to the outputs asked for.
int runScene(Options options, std::istream& in, std::ostream& out, std::ostream& err)
{
    // The outputs come before the world is read or made, so a path that cannot be written or a
    // clash between two outputs stops the run before that work. Progress needs their streams, so
    // it follows. The options are a copy because the world file's size and cursor are stored in
    // them below.
    SceneOutputs outputs(options);
    Progress progress(!options.quiet, outputs.streams());
    std::optional<world_file::WorldDescription> described;
    std::optional<unsigned> seed;
    if (options.worldFile) {
        const std::string& file = *options.worldFile;
        described = world_file::readWorld(world_file::readWorldText(file, in, toldOn(progress)),
                                          file == "-" ? "standard input" : file, toldOn(progress));
        if (described->size && !options.sizeGiven) {
            options.width = described->size->width;
            options.height = described->size->height;
        }
        if (described->cursor && !options.cursorGiven) {
            // The cast drops the fraction towards zero: 12.7 becomes 12 and -12.7 becomes -12.
            options.cursorX = static_cast<int>(described->cursor->x);
            options.cursorY = static_cast<int>(described->cursor->y);
        }
    } else {
        // Without --seed the clock gives the seed. With a world file `seed` stays unset, and the
        // summary line says "seed none".
        seed = options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr));
    }

    SceneWorld scene(described ? static_cast<int>(described->polygons.size()) : 0);
    if (described) {
        world_file::addPolygons(*described, scene.polys, toldOn(progress));
    } else {
        // The origin is at the centre of the drawing area, so half sizes are passed. The division
        // is whole: a width of 801 gives 400.
        scatterSeededObstacles(scene.polys, *seed, options.width / 2, options.height / 2, options.regenerations);
    }
    scene.start = chosenPoint(options.start, described ? described->start : std::nullopt, initialStart());
    scene.goal = chosenPoint(options.goal, described ? described->goal : std::nullopt, initialGoal());
    scene.cursorX = options.cursorX;
    scene.cursorY = options.cursorY;

    // Polygons, start and goal must be set by now, since the graph is built from them. The default
    // thread count also depends on the polygons. The count returned is the one used later for the
    // JSON.
    const int threads = buildGraphOnThreads(
        scene.world(), scene.nodes, startableThreads(options.threads.value_or(defaultThreads(scene.polys))), progress);
    if (outputs.empty()) {
        progress.update("walking the greedy route", 0, 0);
        const bool reaches = walkGreedily(scene.nodes, 0).end == WalkEnd::AtGoal;
        // The progress line is cleared first so that the result does not land on the same terminal
        // line.
        progress.clear();
        const bool printed = printAll(out, err,
                                      "seed " + (seed ? std::to_string(*seed) : "none") + ": "
                                          + std::to_string(scene.polys.getLength()) + " polygons, "
                                          + std::to_string(scene.nodes.getLength()) + " nodes; the greedy route "
                                          + (reaches ? "reaches" : "does not reach") + " the goal\n");
        return printed ? EXIT_OK : EXIT_FAILED;
    }
    const bool written = writeOutputs(options, scene, seed, outputs, threads, out, err, progress);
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
            // The reason 0 matches none of the system errors that exitCode lists, so this ends
            // with code 1. Asking before the outputs are opened spares a long study whose figure
            // could not be drawn.
            throw SystemRefusal(std::string(flagNaming(&Options::plotFile).name) + ": " + problem, 0);
        }
    }
    SceneOutputs outputs(options);
    Output* csv = outputs.find(&Options::csvFile);
    Output* plot = outputs.find(&Options::plotFile);
    const bool rowsToStandardOutput = csv != nullptr && !csv->file;
    std::optional<TextOutput> rows;
    if (csv != nullptr) {
        rows.emplace(*csv, out);
        // The header goes out before the first world is made, so an output that refuses it ends
        // the run at once.
        if (!rows->append(studyCsvHeader())) {
            report(err, rows->error());
            return EXIT_FAILED;
        }
    }
    // A study without --seed starts from seed 1, not from the clock, so repeated runs get the same
    // plan.
    const StudyPlan plan{*options.studyWorlds, options.seed.value_or(1), options.placement, options.width,
                         options.height};
    Progress progress(!options.quiet, outputs.streams());
    const auto started = std::chrono::steady_clock::now();
    // Returns false when a row cannot be written. The flush after each batch lets a reader at the
    // end of a pipe see the rows as they are made. Without a CSV output there is nothing to do,
    // and true lets the study go on.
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
    StudyTally tally = runStudy(plan, workers, progress, writeRows);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A tally short of the plan means the rows stopped being written, so finish is not tried and
    // the earlier reason is reported. With 1000 worlds planned and 640 tallied, the run fails
    // here. Without rows this test is skipped.
    if (rows && (tally.worlds() < plan.worlds || !rows->finish())) {
        report(err, rows->error());
        return EXIT_FAILED;
    }
    if (plot != nullptr) {
        progress.update("drawing the figure", 0, 0);
        std::string error;
        const std::string title = "Greedy against shortest: " + std::to_string(plan.worlds) + " worlds, "
            + (plan.placement == Placement::Program ? "program" : "random") + " placement";
        const std::optional<PixelImage> figure = drawStudy(tally, title, error);
        if (!figure) {
            report(err, "cannot draw " + plot->path + ": " + error);
            return EXIT_FAILED;
        }
        if (!writePng(*plot->file, *figure, plot->path, err)) {
            return EXIT_FAILED;
        }
    }
    progress.clear();
    // Rows and figure are committed together, after both are finished, so a figure that fails
    // leaves the CSV file uncommitted too.
    if (!outputs.commitAll(err)) {
        return EXIT_FAILED;
    }
    if (rowsToStandardOutput) {
        printSummary(plan, tally, seconds, err);
        return EXIT_OK;
    }
    // The summary is made as one string first, so that printAll can check that it was written
    // whole and the exit code can tell.
    std::ostringstream summary;
    printSummary(plan, tally, seconds, summary);
    return printAll(out, err, summary.str()) ? EXIT_OK : EXIT_FAILED;
}

} // namespace

int runSceneTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    try {
        const Options options = parseOptions(args);
        // Parsing comes first, so a bad option is refused even beside --help. With both flags
        // given, help wins.
        if (options.help || options.version) {
            const std::string text = options.help ? usage() : "tamrel-scene " TAMREL_VERSION "\n";
            return printAll(out, err, text) ? EXIT_OK : EXIT_FAILED;
        }
        // An unset seed does not compare equal to 0, so the note appears only when 0 was given. It
        // is a note, not a refusal: the run goes on.
        if (options.seed == 0u && seedZeroMakesSeedOne()) {
            report(err, "seed 0 makes the same world as seed 1");
        }
        // runScene gets a copy of the options, as it changes them; the study reads these.
        return options.studyWorlds ? runStudyCommand(options, out, err) : runScene(options, in, out, err);
    } catch (const BadInput& problem) {
        report(err, problem.what());
        err << usageHint();
        return EXIT_BAD_INPUT;
    } catch (const world_file::BadWorld& problem) {
        report(err, problem.what());
        err << usageHint();
        return EXIT_BAD_INPUT;
    } catch (const SystemRefusal& problem) {
        report(err, problem.what());
        return problem.exitCode();
    } catch (const world_file::UnreadableWorld& problem) {
        report(err, problem.what());
        // The reason goes through SystemRefusal to share its table of exit codes: a missing file
        // (ENOENT) gives 2, too many open files (EMFILE) gives 1.
        return SystemRefusal(problem.what(), problem.reason()).exitCode();
    } catch (const std::bad_alloc&) {
        report(err, "out of memory");
        // std::bad_alloc is not a runtime_error, so it needs a handler of its own.
        return EXIT_FAILED;
    } catch (const std::runtime_error& problem) {
        // This must stay last: BadInput and SystemRefusal derive from std::runtime_error, and an
        // earlier handler for the base would catch them and lose their exit codes.
        report(err, problem.what());
        return EXIT_FAILED;
    }
}

} // namespace scene
