#include "tools/scene/scene_flags.h"

#include <string>

#include "tools/scene/scene_values.h"

namespace scene {
namespace {

std::vector<Flag> makeFlags()
{
    return {
        {"--seed", "N", Command::Both,
         "generate the world the program makes when seeded with N (default: the current time, as the program "
         "does); with --study, the first world's seed (default 1)",
         [](Options& o, const std::string& v) { o.seed = parseSeed(v); }},
        {"--world", "FILE", Command::Scene,
         "read the world from JSON ('-' for standard input): {\"polygons\": [[[x, y], ...], ...], \"start\": "
         "[x, y], \"goal\": [x, y], \"cursor\": [x, y], \"size\": [w, h]}; a file written by --json reads back",
         [](Options& o, const std::string& v) { o.worldFile = v; }},
        {"--regenerations", "K", Command::Scene,
         "the world the program shows after K presses of \"Check Tamrel\"",
         [](Options& o, const std::string& v) { o.regenerations = parseCount(v, "--regenerations", 0, MAX_REGENERATIONS); }},
        {"--start", "X,Y", Command::Scene, "the start point (default -200,0)",
         [](Options& o, const std::string& v) { o.start = parsePoint(v, "--start"); }},
        {"--goal", "X,Y", Command::Scene, "the goal point (default 200,0)",
         [](Options& o, const std::string& v) { o.goal = parsePoint(v, "--goal"); }},
        {"--cursor", "X,Y", Command::Scene, "where the red cursor marker stands (default 0,0)",
         [](Options& o, const std::string& v) {
             const Point cursor = parseWholePoint(v, "--cursor");
             o.cursorX = static_cast<int>(cursor.x);
             o.cursorY = static_cast<int>(cursor.y);
             o.cursorGiven = true;
         }},
        {"--size", "WxH", Command::Both,
         "the drawing area in pixels, " + std::to_string(MIN_SIZE) + " to " + std::to_string(MAX_SIZE)
             + " each (default " + std::to_string(PICTURE_CLIENT_WIDTH) + "x" + std::to_string(PICTURE_CLIENT_HEIGHT)
             + ")",
         [](Options& o, const std::string& v) {
             parseSize(v, o.width, o.height);
             o.sizeGiven = true;
         }},
        {"--png", "FILE", Command::Scene, "write the frame as an RGB PNG",
         [](Options& o, const std::string& v) { o.pngFile = v; }},
        {"--overlay", "shortest", Command::Scene, "draw the shortest route over the frame of --png, in orange",
         [](Options& o, const std::string& v) {
             parseChoice(v, "--overlay", "an overlay", {"shortest"});
             o.overlayShortest = true;
         }},
        {"--walk-steps", "K", Command::Scene,
         "draw the greedy walk after K steps over the frame of --png: the steps taken, the node it stands on "
         "and its links, and the link it takes next",
         [](Options& o, const std::string& v) { o.walkSteps = parseCount(v, "--walk-steps", 0, MAX_WALK_STEPS); }},
        {"--json", "FILE", Command::Scene,
         "write the world, graph, greedy route and shortest route as JSON ('-' for standard output)",
         [](Options& o, const std::string& v) { o.jsonFile = v; }},
        {"--threads", "N", Command::Both,
         "work on N threads, or a study on N worker processes, 1 to " + std::to_string(MAX_THREADS)
             + " (default: one for a small world or study, every core for a large one); every output is the "
               "same for every N",
         [](Options& o, const std::string& v) { o.threads = parseCount(v, "--threads", 1, MAX_THREADS); }},
        {"--quiet", nullptr, Command::Both, "no progress line on standard error during long work",
         [](Options& o, const std::string&) { o.quiet = true; }},
        {"--study", "N", Command::Study,
         "make N worlds as the program does (seeds S, S+1, ...), walk the greedy route and find the shortest in "
         "each, and print a summary",
         [](Options& o, const std::string& v) { o.studyWorlds = parseCount(v, "--study", 1, MAX_STUDY_WORLDS); }},
        {"--placement", "P", Command::Study,
         "the study's start and goal: the program's (-200,0) and (200,0), or random points of the drawing area "
         "outside every polygon (program or random)",
         [](Options& o, const std::string& v) {
             o.placement = parseChoice(v, "--placement", "a placement", {"program", "random"}) == 0
                 ? Placement::Program
                 : Placement::Random;
         }},
        {"--csv", "FILE", Command::Study,
         "write one row per world of the study as it is done ('-' for standard output, and the summary to "
         "standard error)",
         [](Options& o, const std::string& v) { o.csvFile = v; }},
        {"--plot", "FILE", Command::Study, "draw the study's outcomes and length ratios as a PNG",
         [](Options& o, const std::string& v) { o.plotFile = v; }},
        {"--help", nullptr, Command::Both, "print this text and exit",
         [](Options& o, const std::string&) { o.help = true; }},
        {"--version", nullptr, Command::Both, "print the version and exit",
         [](Options& o, const std::string&) { o.version = true; }},
    };
}

} // namespace

const std::vector<Flag>& sceneFlags()
{
    static const std::vector<Flag> flags = makeFlags();
    return flags;
}

const Flag* findFlag(const std::string& name)
{
    const std::string wanted = name == "-h" ? "--help" : name;
    for (const Flag& flag : sceneFlags()) {
        if (wanted == flag.name) {
            return &flag;
        }
    }
    return nullptr;
}

} // namespace scene
