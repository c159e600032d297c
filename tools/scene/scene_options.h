// The command line of tamrel-scene.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "world/world_rules.h"
#include "world_file/world_description.h"

namespace scene {

// Input the tool refuses: the message names the problem.
class BadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the tool was given that the system will not let it read or write:
// the message gives the system's reason. The exit code is 2 when the name is
// at fault (no such file or folder, a folder, no permission), 1 when the
// machine is (no space, no inodes, too many files open); no usage hint
// follows, since the command line is not the problem.
class SystemRefusal : public std::runtime_error {
public:
    SystemRefusal(const std::string& what, int reason) : std::runtime_error(what), reason(reason) {}
    int exitCode() const;

private:
    int reason;
};

// Coordinates and sizes keep to the world files' limits.
using world_file::COORDINATE_LIMIT;
using world_file::MAX_SIZE;
using world_file::MIN_SIZE;
constexpr int MAX_THREADS = 1024;
constexpr int MAX_REGENERATIONS = 100000;
constexpr int MAX_STUDY_WORLDS = 10000000;
// A walk visits each node once at most: no graph the tool builds is larger.
constexpr int MAX_WALK_STEPS = 10000000;

// "outside LOW to HIGH", and "outside -10000 to 10000" for coordinates, as
// every message about a limit says it.
using world_file::outsideCoordinates;
using world_file::outsideRange;

// Where a study puts the start and the goal of each world.
enum class Placement { Program, Random };

using world_file::Point;

struct Options {
    bool help = false;
    bool version = false;
    std::optional<unsigned> seed;
    std::optional<std::string> worldFile;
    std::optional<Point> start;
    std::optional<Point> goal;
    int cursorX = 0;
    int cursorY = 0;
    int width = DRAWING_AREA_WIDTH;
    int height = DRAWING_AREA_HEIGHT;
    // --cursor and --size were given: they win over a world file's.
    bool cursorGiven = false;
    bool sizeGiven = false;
    std::optional<std::string> pngFile;
    std::optional<std::string> jsonFile;
    // Threads for the build and the JSON, or the study's workers; unset: one
    // for small work, every core for large.
    std::optional<int> threads;
    // No progress line, even on a terminal.
    bool quiet = false;
    // New worlds after the first, as presses of "Check Tamrel" make them.
    int regenerations = 0;
    // The shortest route drawn over the PNG frame.
    bool overlayShortest = false;
    // The greedy walk drawn over the PNG frame after this many steps.
    std::optional<int> walkSteps;
    // A study of this many worlds, and what it writes.
    std::optional<int> studyWorlds;
    Placement placement = Placement::Program;
    std::optional<std::string> csvFile;
    std::optional<std::string> plotFile;
};

// Throws BadInput for an unknown flag, a missing or malformed value, a flag
// given twice, or --seed together with --world.
Options parseOptions(const std::vector<std::string>& args);

// The text of --help, made from the table of flags (scene_flags.h).
std::string usage();

} // namespace scene
