#include "tools/scene/scene_options.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace scene {

std::string usage()
{
    const std::string limit = std::to_string(static_cast<int>(COORDINATE_LIMIT));
    return "usage: tamrel-scene [--seed N | --world FILE] [--start X,Y] [--goal X,Y]\n"
    "                    [--cursor X,Y] [--regenerations K] [--size WxH]\n"
    "                    [--png FILE [--overlay shortest]] [--json FILE]\n"
    "                    [--threads N] [--quiet] [--help] [--version]\n"
    "       tamrel-scene --study N [--seed S] [--placement program|random]\n"
    "                    [--size WxH] [--csv FILE] [--plot FILE.png] [--threads N]\n"
    "                    [--quiet]\n"
    "\n"
    "Makes the world, graph and frame that the Tamrel program shows, without a\n"
    "screen.\n"
    "\n"
    "  --seed N       generate the world the program makes when seeded with N\n"
    "                 (default: the current time, as the program does)\n"
    "  --world FILE   read the world from JSON ('-' for standard input):\n"
    "                 {\"polygons\": [[[x, y], ...], ...], \"start\": [x, y],\n"
    "                 \"goal\": [x, y], \"cursor\": [x, y], \"size\": [w, h]};\n"
    "                 a file written by --json reads back\n"
    "  --regenerations K\n"
    "                 the world the program shows after K presses of\n"
    "                 \"Check Tamrel\"\n"
    "  --start X,Y    the start point (default -200,0)\n"
    "  --goal X,Y     the goal point (default 200,0)\n"
    "  --cursor X,Y   where the red cursor marker stands (default 0,0)\n"
    "  --size WxH     the drawing area in pixels, " + std::to_string(MIN_SIZE) + " to " + std::to_string(MAX_SIZE)
    + " each (default\n"
    "                 664x339)\n"
    "  --png FILE     write the frame as an RGB PNG\n"
    "  --overlay shortest\n"
    "                 draw the shortest route over the frame, in orange\n"
    "  --json FILE    write the world, graph, greedy route and shortest route\n"
    "                 as JSON ('-' for standard output)\n"
    "  --threads N    work on N threads, 1 to " + std::to_string(MAX_THREADS) + " (default: one for a small\n"
    "                 world or study, every core for a large one); every output\n"
    "                 is the same for every N\n"
    "  --quiet        no progress line on standard error during long work\n"
    "  --study N      make N worlds as the program does (seeds S, S+1, ...;\n"
    "                 --seed S, default 1), walk the greedy route and find the\n"
    "                 shortest in each, and print a summary\n"
    "  --placement P  the study's start and goal: the program's (-200,0) and\n"
    "                 (200,0), or random points of the drawing area outside\n"
    "                 every polygon\n"
    "  --csv FILE     write one row per world of the study as it is done ('-'\n"
    "                 for standard output, and the summary to standard error)\n"
    "  --plot FILE    draw the study's outcomes and length ratios as a PNG\n"
    "  --             end of the options\n"
    "\n"
    "Numbers are decimal. Coordinates are world units: origin at the centre of\n"
    "the drawing area, y upward, within +-" + limit + ". A file is written whole or\n"
    "not at all (symlinks followed, its permissions kept); a device, FIFO or\n"
    "terminal is written as it stands. Two outputs may not share a file, nor\n"
    "standard output.\n"
    "\n"
    "Exit status: 0 when every output is written, 1 when the work or a write\n"
    "fails (the reason is said), 2 for bad input (nothing is written).\n";
}

int SystemRefusal::exitCode() const
{
    switch (reason) {
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
    case EACCES:
    case EPERM:
    case EROFS:
    case ENXIO:
        return 2;
    default:
        return 1;
    }
}

std::string outsideRange(long long low, long long high)
{
    return "outside " + std::to_string(low) + " to " + std::to_string(high);
}

std::string outsideCoordinates()
{
    const auto limit = static_cast<long long>(COORDINATE_LIMIT);
    return outsideRange(-limit, limit);
}

namespace {

// Decimal notation: an optional sign, digits with at most one point, and an
// optional exponent. strtod alone would also take "nan", "inf" and "0x10".
bool isDecimal(const std::string& text)
{
    std::size_t i = 0;
    const auto digitsFrom = [&text](std::size_t& at) {
        const std::size_t from = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            ++at;
        }
        return at - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = digitsFrom(i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += digitsFrom(i);
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (digitsFrom(i) == 0) {
            return false;
        }
    }
    return i == text.size();
}

double parseNumber(const std::string& text, const std::string& what)
{
    if (!isDecimal(text)) {
        throw BadInput(what + ": '" + text + "' is not a number");
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE) {
        throw BadInput(what + ": '" + text + "' is not a number");
    }
    if (std::fabs(value) > COORDINATE_LIMIT) {
        throw BadInput(what + ": " + text + " is " + outsideCoordinates());
    }
    return value;
}

Point parsePoint(const std::string& text, const std::string& flag)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
        throw BadInput(flag + ": '" + text + "' is not of the form X,Y");
    }
    return Point{parseNumber(text.substr(0, comma), flag + " X"), parseNumber(text.substr(comma + 1), flag + " Y")};
}

int parseWholeCoordinate(double value, const std::string& flag)
{
    if (value != std::floor(value)) {
        throw BadInput(flag + ": the cursor stands on whole pixels");
    }
    return static_cast<int>(value);
}

unsigned parseSeed(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        throw BadInput("--seed: '" + text + "' is not a non-negative integer");
    }
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > UINT_MAX) {
        throw BadInput("--seed: " + text + " is larger than " + std::to_string(UINT_MAX));
    }
    return static_cast<unsigned>(value);
}

int parseDimension(const std::string& text, const std::string& which)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        throw BadInput("--size: the " + which + " '" + text + "' is not a whole number");
    }
    const int value = std::atoi(text.c_str());
    if (value < MIN_SIZE || value > MAX_SIZE) {
        throw BadInput("--size: the " + which + " " + text + " is " + outsideRange(MIN_SIZE, MAX_SIZE));
    }
    return value;
}

// A whole number in [low, high].
int parseCount(const std::string& text, const std::string& flag, int low, int high)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        throw BadInput(flag + ": '" + text + "' is not a whole number");
    }
    const int value = std::atoi(text.c_str());
    if (value < low || value > high) {
        throw BadInput(flag + ": " + text + " is " + outsideRange(low, high));
    }
    return value;
}

// The combinations that mean nothing are refused rather than ignored.
void checkCombinations(const Options& options, const std::set<std::string>& given)
{
    if (options.seed && options.worldFile) {
        throw BadInput("--seed and --world cannot be given together");
    }
    if (options.pngFile && *options.pngFile == "-") {
        throw BadInput("--png needs a file name");
    }
    for (const auto& [flag, name] : {std::pair{"--png", options.pngFile}, std::pair{"--json", options.jsonFile},
                                     std::pair{"--csv", options.csvFile}, std::pair{"--plot", options.plotFile},
                                     std::pair{"--world", options.worldFile}}) {
        if (name && name->empty()) {
            throw BadInput(std::string(flag) + ": the file name is empty");
        }
    }
    if (options.overlayShortest && !options.pngFile) {
        throw BadInput("--overlay needs --png");
    }
    if (options.regenerations > 0 && options.worldFile) {
        throw BadInput("--regenerations makes new worlds: it cannot be given with --world");
    }
    if (options.studyWorlds) {
        for (const char* flag : {"--world", "--start", "--goal", "--cursor", "--png", "--json", "--overlay",
                                 "--regenerations"}) {
            if (given.count(flag) != 0) {
                throw BadInput(std::string(flag) + " cannot be given with --study");
            }
        }
        if (options.plotFile && *options.plotFile == "-") {
            throw BadInput("--plot needs a file name");
        }
        return;
    }
    for (const char* flag : {"--placement", "--csv", "--plot"}) {
        if (given.count(flag) != 0) {
            throw BadInput(std::string(flag) + " needs --study");
        }
    }
}

} // namespace

Options parseOptions(const std::vector<std::string>& args)
{
    static const std::set<std::string> valued = {"--seed", "--world", "--start", "--goal",
                                                 "--cursor", "--size", "--png", "--json", "--threads",
                                                 "--regenerations", "--overlay", "--study", "--placement",
                                                 "--csv", "--plot"};
    Options options;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--") {
            // The tool takes no operands: anything after the options is a mistake.
            if (i + 1 < args.size()) {
                throw BadInput("unexpected argument '" + args[i + 1] + "'");
            }
            break;
        }
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (flag == "--version") {
            options.version = true;
            continue;
        }
        if (flag == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (valued.count(flag) == 0) {
            throw BadInput("unknown option '" + flag + "'");
        }
        if (!seen.insert(flag).second) {
            throw BadInput(flag + " is given twice");
        }
        // A flag where the value should be means the value was left out.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            throw BadInput(flag + " needs a value");
        }
        const std::string& value = args[++i];
        if (flag == "--seed") {
            options.seed = parseSeed(value);
        } else if (flag == "--world") {
            options.worldFile = value;
        } else if (flag == "--start") {
            options.start = parsePoint(value, flag);
        } else if (flag == "--goal") {
            options.goal = parsePoint(value, flag);
        } else if (flag == "--cursor") {
            const Point cursor = parsePoint(value, flag);
            options.cursorX = parseWholeCoordinate(cursor.x, flag);
            options.cursorY = parseWholeCoordinate(cursor.y, flag);
            options.cursorGiven = true;
        } else if (flag == "--size") {
            const std::size_t x = value.find('x');
            if (x == std::string::npos) {
                throw BadInput("--size: '" + value + "' is not of the form WxH");
            }
            options.width = parseDimension(value.substr(0, x), "width");
            options.height = parseDimension(value.substr(x + 1), "height");
            options.sizeGiven = true;
        } else if (flag == "--png") {
            options.pngFile = value;
        } else if (flag == "--threads") {
            options.threads = parseCount(value, flag, 1, MAX_THREADS);
        } else if (flag == "--regenerations") {
            options.regenerations = parseCount(value, flag, 0, MAX_REGENERATIONS);
        } else if (flag == "--overlay") {
            if (value != "shortest") {
                throw BadInput("--overlay: '" + value + "' is not an overlay (there is: shortest)");
            }
            options.overlayShortest = true;
        } else if (flag == "--study") {
            options.studyWorlds = parseCount(value, flag, 1, MAX_STUDY_WORLDS);
        } else if (flag == "--placement") {
            if (value != "program" && value != "random") {
                throw BadInput("--placement: '" + value + "' is not a placement (there are: program, random)");
            }
            options.placement = value == "program" ? Placement::Program : Placement::Random;
        } else if (flag == "--csv") {
            options.csvFile = value;
        } else if (flag == "--plot") {
            options.plotFile = value;
        } else {
            options.jsonFile = value;
        }
    }
    checkCombinations(options, seen);
    return options;
}

} // namespace scene
