/*
 * Builds the table of command-line flags once and answers lookups in it. Each entry pairs a flag's
 * help text with either a small function that parses the value into Options or a pointer to the
 * Options member that keeps a file name. The entries only describe: nothing here walks a command
 * line or enforces which flags go together. sceneFlags() owns the one table, and the lookups below
 * it hand out pointers and references into it. A flag's own function sees a single value, while a
 * rule that spans several flags, such as checkStudySeeds(), needs their values to be set first.
 */
#include "tools/scene/scene_flags.h"

#include <climits>
#include <stdexcept>
#include <string>

#include "tools/scene/scene_values.h"

namespace scene {
namespace {

// The names that other flags' rules and meanings speak of, each written once.
constexpr const char* SEED = "--seed";
constexpr const char* WORLD = "--world";
constexpr const char* PNG = "--png";
constexpr const char* JSON = "--json";
constexpr const char* STUDY = "--study";
constexpr const char* HELP = "--help";

// Takes long long so that UINT_MAX keeps its value: between(0, UINT_MAX) reads "0 to 4294967295"
// where unsigned int has 32 bits.
std::string between(long long low, long long high)
{
    return std::to_string(low) + " to " + std::to_string(high);
}

// A flag whose value is a file's name, kept in `file`.
Flag fileFlag(const char* name, Command command, std::string meaning, FileName file, FileUse use,
              bool standardStream)
{
    // The null stands where other flags have their parsing function. The member pointer does that
    // work for a file flag, and flagNaming() finds the flag again by the same pointer.
    return Flag{name, "FILE", command, std::move(meaning), nullptr, file, use, standardStream};
}

std::string seedMeaning()
{
    // Asked of the seeding code when the table is built, so the help mentions seed 0 only where it
    // really gives the world of 1.
    const std::string zero = seedZeroMakesSeedOne() ? "; 0 makes the world of 1" : "";
    return "generate the world the program makes when seeded with N, " + between(0, UINT_MAX)
        + " (default: the current time, as the program does" + zero + "); with " + STUDY
        + ", the first world's seed (default 1)";
}

// A study's seeds run on from the first, and none may pass the largest.
void checkStudySeeds(const Options& o, const std::string& flag)
{
    // Reads studyWorlds without a test, so it may run only once --study has set it; that is why
    // the rule hangs on that flag. A missing seed counts as 1, the default the help states.
    const unsigned long long first = o.seed.value_or(1);
    // The first seed is itself one of the worlds, hence the minus 1. The sum is made in unsigned
    // long long because in 32 bits it would wrap and pass the test: from seed 4294967295, one
    // world ends at 4294967295 and is accepted, two end at 4294967296 and are refused.
    const unsigned long long last = first + static_cast<unsigned long long>(*o.studyWorlds) - 1;
    if (last > UINT_MAX) {
        throw BadInput(flag + ": " + std::to_string(*o.studyWorlds) + " worlds from seed " + std::to_string(first)
                       + " would run past the largest seed, " + std::to_string(UINT_MAX));
    }
}

// The order here is the order of --help. An entry that chains a call such as excluding() has to be
// spelled Flag{...}, since a bare brace list has no members to call. An exclusion is written on
// one flag of the pair only: --world names --seed, but --seed does not name --world.
std::vector<Flag> makeFlags()
{
    return {
        {SEED, "N", Command::Both, seedMeaning(),
         [](Options& o, const std::string& v, const std::string& f) { o.seed = parseSeed(v, f); }},
        fileFlag(WORLD, Command::Scene,
                 "read the world from JSON ('-' for standard input): {\"polygons\": [[[x, y], ...], ...], \"start\": "
                 "[x, y], \"goal\": [x, y], \"cursor\": [x, y], \"size\": [w, h]}; a file written by "
                     + std::string(JSON) + " reads back",
                 &Options::worldFile, FileUse::Read, true)
            .excluding(SEED),
        Flag{"--regenerations", "K", Command::Scene,
             "the world the program shows after K presses of \"Check Tamrel\", " + between(0, MAX_REGENERATIONS),
             [](Options& o, const std::string& v, const std::string& f) {
                 // The limits stand twice, here and in the meaning above; change both together so
                 // that the help keeps telling what the parser accepts.
                 o.regenerations = parseCount(v, f, 0, MAX_REGENERATIONS);
             }}
            .excluding(WORLD),
        {"--start", "X,Y", Command::Scene, "the start point (default -200,0)",
         [](Options& o, const std::string& v, const std::string& f) { o.start = parsePoint(v, f); }},
        {"--goal", "X,Y", Command::Scene, "the goal point (default 200,0)",
         [](Options& o, const std::string& v, const std::string& f) { o.goal = parsePoint(v, f); }},
        {"--cursor", "X,Y", Command::Scene, "where the red cursor marker stands (default 0,0)",
         [](Options& o, const std::string& v, const std::string& f) {
             const Point cursor = parseWholePoint(v, f);
             o.cursorX = static_cast<int>(cursor.x);
             o.cursorY = static_cast<int>(cursor.y);
             // Tells a cursor given as 0,0 from the default, which the coordinates alone cannot.
             o.cursorGiven = true;
         }},
        {"--size", "WxH", Command::Both,
         "the drawing area in pixels, " + between(MIN_SIZE, MAX_SIZE) + " each (default "
             + std::to_string(DRAWING_AREA_WIDTH) + "x" + std::to_string(DRAWING_AREA_HEIGHT) + ")",
         [](Options& o, const std::string& v, const std::string& f) {
             parseSize(v, f, o.width, o.height);
             // Set even when the size given equals the default, so that a size asked for can be
             // told from none.
             o.sizeGiven = true;
         }},
        fileFlag(PNG, Command::Scene, "write the frame as an RGB PNG", &Options::pngFile, FileUse::Written, false),
        Flag{"--overlay", "shortest", Command::Scene,
             std::string("draw the shortest route over the frame of ") + PNG + ", in orange",
             [](Options& o, const std::string& v, const std::string& f) {
                 // Called only to refuse other words: with a single choice, the index it returns
                 // carries nothing.
                 parseChoice(v, f, "an overlay", {"shortest"});
                 o.overlayShortest = true;
             }}
            .needing(PNG),
        Flag{"--walk-steps", "K", Command::Scene,
             "draw the greedy walk after K steps, " + between(0, MAX_WALK_STEPS)
                 + ", over the frame of " + PNG + ": the steps taken, the node it stands on and its links, and the link it "
                   "takes next",
             [](Options& o, const std::string& v, const std::string& f) {
                 o.walkSteps = parseCount(v, f, 0, MAX_WALK_STEPS);
             }}
            .needing(PNG),
        fileFlag(JSON, Command::Scene,
                 "write the world, graph, greedy route and shortest route as JSON ('-' for standard output)",
                 &Options::jsonFile, FileUse::Written, true),
        {"--threads", "N", Command::Both,
         "work on N threads, or a study on N worker processes, " + between(1, MAX_THREADS)
             + " (default: one for a small world or study, every core for a large one); every output is the "
               "same for every N",
         [](Options& o, const std::string& v, const std::string& f) { o.threads = parseCount(v, f, 1, MAX_THREADS); }},
        {"--quiet", nullptr, Command::Both, "no progress line on standard error during long work",
         [](Options& o, const std::string&, const std::string&) { o.quiet = true; }},
        Flag{STUDY, "N", Command::Study,
         "make N worlds, " + between(1, MAX_STUDY_WORLDS)
             + ", as the program does (seeds S, S+1, ...), walk the greedy route and find the shortest in each, and "
               "print a summary",
         [](Options& o, const std::string& v, const std::string& f) {
             // The lower limit of 1 also matters to checkStudySeeds(), which subtracts one from
             // the count.
             o.studyWorlds = parseCount(v, f, 1, MAX_STUDY_WORLDS);
         }}
            .checking(checkStudySeeds),
        {"--placement", "P", Command::Study,
         "the study's start and goal: the program's (-200,0) and (200,0), or random points of the drawing area "
         "outside every polygon (program or random)",
         [](Options& o, const std::string& v, const std::string& f) {
             // parseChoice() gives the position in the list, so "program" has to stay first: 0 is
             // Placement::Program and anything else is Placement::Random.
             o.placement = parseChoice(v, f, "a placement", {"program", "random"}) == 0 ? Placement::Program
                                                                                       : Placement::Random;
         }},
        fileFlag("--csv", Command::Study,
                 "write one row per world of the study as it is done ('-' for standard output, and the summary to "
                 "standard error)",
                 &Options::csvFile, FileUse::Written, true),
        fileFlag("--plot", Command::Study, "draw the study's outcomes and length ratios as a PNG", &Options::plotFile,
                 FileUse::Written, false),
        Flag{HELP, nullptr, Command::Both, "print this text and exit",
             [](Options& o, const std::string&, const std::string&) { o.help = true; }}
            .alsoNamed("-h"),
        {"--version", nullptr, Command::Both, "print the version and exit",
         [](Options& o, const std::string&, const std::string&) { o.version = true; }},
    };
}

} // namespace

const std::vector<Flag>& sceneFlags()
{
    // Made on the first call and kept until the program ends, so pointers and references to its
    // flags stay good. The language makes this initialization happen once even if several threads
    // call at the same time. makeFlags() must not call back into this function while the table is
    // being made.
    static const std::vector<Flag> flags = makeFlags();
    return flags;
}

const Flag* findFlag(const std::string& name)
{
    for (const Flag& flag : sceneFlags()) {
        // Both comparisons are of text, not of pointers. The null test has to come first, because
        // most flags have no short name and a std::string cannot be compared with null.
        if (name == flag.name || (flag.shortName != nullptr && name == flag.shortName)) {
            return &flag;
        }
    }
    return nullptr;
}

const Flag& studyFlag()
{
    // Dereferenced without a test: this relies on the table holding an entry named by STUDY.
    return *findFlag(STUDY);
}

const Flag& flagNaming(FileName file)
{
    for (const Flag& flag : sceneFlags()) {
        // Flags that name no file hold null here, so `file` must not be null: it would match
        // --seed, the first entry.
        if (flag.file == file) {
            return flag;
        }
    }
    // Reached when a file member of Options has no entry in the table. That is a mistake in the
    // program and not in the user's input, so it is not a BadInput.
    throw std::logic_error("no flag names that file");
}

std::string usageHint()
{
    return std::string("Try 'tamrel-scene ") + HELP + "'.\n";
}

} // namespace scene
