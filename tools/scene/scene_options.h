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
};

// Throws BadInput for an unknown flag, a missing or malformed value, a flag
// given twice, or --seed together with --world.
Options parseOptions(const std::vector<std::string>& args);

extern const char* const USAGE;

} // namespace scene
