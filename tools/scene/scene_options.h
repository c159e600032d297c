// The command line of tamrel-scene.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace scene {

// Input the tool refuses: the message names the problem.
class BadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Coordinates of points and polygon corners stay within this many units of
// the origin.
constexpr double COORDINATE_LIMIT = 10000.0;
constexpr int MIN_SIZE = 64;
constexpr int MAX_SIZE = 4096;
constexpr int MAX_THREADS = 1024;
constexpr int MAX_REGENERATIONS = 100000;
constexpr int MAX_STUDY_WORLDS = 10000000;

// "outside LOW to HIGH", as every message about a limit says it.
std::string outsideRange(long long low, long long high);
// The coordinates' limit as messages name it: "outside -10000 to 10000".
std::string outsideCoordinates();

// Where a study puts the start and the goal of each world.
enum class Placement { Program, Random };

struct Point {
    double x = 0;
    double y = 0;
};

struct Options {
    bool help = false;
    bool version = false;
    std::optional<unsigned> seed;
    std::optional<std::string> worldFile;
    std::optional<Point> start;
    std::optional<Point> goal;
    int cursorX = 0;
    int cursorY = 0;
    int width = 664;
    int height = 339;
    std::optional<std::string> pngFile;
    std::optional<std::string> jsonFile;
    // Threads for the sight tests of the build; unset: one per core.
    std::optional<int> threads;
    // No progress line, even on a terminal.
    bool quiet = false;
    // New worlds after the first, as presses of "Check Tamrel" make them.
    int regenerations = 0;
    // The shortest route drawn over the frame of --png.
    bool overlayShortest = false;
    // A study of this many worlds, and what it writes.
    std::optional<int> studyWorlds;
    Placement placement = Placement::Program;
    std::optional<std::string> csvFile;
    std::optional<std::string> plotFile;
};

// Throws BadInput for an unknown flag, a missing or malformed value, a flag
// given twice, or --seed together with --world.
Options parseOptions(const std::vector<std::string>& args);

// The text of --help, with the limits above.
std::string usage();

} // namespace scene
