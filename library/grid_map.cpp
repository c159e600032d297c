// A World from a grid map in the text format of the grid pathfinding
// benchmarks, its blocked cells merged into rectangles.
#include <map>
#include <sstream>
#include <utility>

#include "tamrel/tamrel.h"

namespace tamrel {
namespace {

// Takes the line of the text counted from 1, header lines included, not the row of the map.
// Callers rely on its never returning: the code after a failed check assumes the check held.
[[noreturn]] void refuse(int line, const std::string& problem)
{
    throw WorldFileError("the grid map, line " + std::to_string(line) + ": " + problem);
}

bool blocked(char cell)
{
    return cell == '@' || cell == 'O' || cell == 'T' || cell == 'W';
}

bool passable(char cell)
{
    return cell == '.' || cell == 'G' || cell == 'S';
}

// The number after `key` on a line "key N".
int headerNumber(const std::string& text, const std::string& key, int line)
{
    std::istringstream words(text);
    std::string word;
    long long value = 0;
    std::string rest;
    // The last extraction must fail, so "height 12 x" is refused for what follows the number. The
    // upper bound also keeps the narrowing to int below lossless.
    if (!(words >> word) || word != key || !(words >> value) || (words >> rest) || value < 1 || value > 1000000) {
        refuse(line, "expected \"" + key + " N\" with N a whole number from 1 to 1000000, not \"" + text + "\"");
    }
    return static_cast<int>(value);
}

Polygon rectangle(int x0, int y0, int x1, int y1)
{
    return {{double(x0), double(y0)}, {double(x1), double(y0)}, {double(x1), double(y1)}, {double(x0), double(y1)}};
}

} // namespace

// Sweeps the rows once, carrying down each run of blocked cells until a row lacks that exact run,
// which then becomes one rectangle.
World World::fromGridMap(const std::string& text, const BuildOptions& options)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    const auto next = [&](const char* wanted) {
        if (!std::getline(lines, line)) {
            // The missing line would have been the one after the last line read, hence number + 1.
            refuse(number + 1, std::string("the text ends where ") + wanted + " was expected");
        }
        ++number;
        // getline leaves the '\r' of a CRLF ending, which would break the comparisons with the
        // header words and make each row one character too long.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
    };
    next("\"type octile\"");
    if (line != "type octile") {
        refuse(number, "expected \"type octile\", not \"" + line + "\"");
    }
    next("\"height H\"");
    const int height = headerNumber(line, "height", number);
    next("\"width W\"");
    const int width = headerNumber(line, "width", number);
    next("\"map\"");
    if (line != "map") {
        refuse(number, "expected \"map\", not \"" + line + "\"");
    }
    // The runs of blocked cells of the rows so far still open below, by
    // their columns, each with the row it began on.
    std::map<std::pair<int, int>, int> open;
    std::vector<Obstacle> rectangles;
    for (int y = 0; y < height; ++y) {
        next("a row of the map");
        // The indexing of the row below, up to width - 1, depends on this check.
        if (static_cast<int>(line.size()) != width) {
            refuse(number, "row " + std::to_string(y) + " has " + std::to_string(line.size())
                               + " characters, not the width " + std::to_string(width));
        }
        std::map<std::pair<int, int>, int> continued;
        for (int x = 0; x < width;) {
            const char cell = line[static_cast<std::size_t>(x)];
            if (passable(cell)) {
                ++x;
                continue;
            }
            if (!blocked(cell)) {
                refuse(number, std::string("column ") + std::to_string(x) + " holds '" + cell
                                   + "', which is none of . G S (passable) and @ O T W (blocked)");
            }
            int end = x;
            // Stops at an unknown character too, which the next turn of the outer loop refuses.
            while (end < width && blocked(line[static_cast<std::size_t>(end)])) {
                ++end;
            }
            const auto run = std::make_pair(x, end);
            const auto above = open.find(run);
            // Only a run with the same two ends continues: under [2, 5) begun on row 1, another
            // [2, 5) keeps row 1, while [2, 6) begins anew at y.
            continued[run] = above == open.end() ? y : above->second;
            if (above != open.end()) {
                open.erase(above);
            }
            x = end;
        }
        // What is left in open had no equal run in row y, so it ended with row y - 1, whose lower
        // edge is y: a run on rows 1 to 3 is closed at y = 4 as [1, 4].
        for (const auto& [run, top] : open) {
            rectangles.emplace_back(rectangle(run.first, top, run.second, y));
        }
        open = std::move(continued);
    }
    // Runs that reach the last row have no later row to close them.
    for (const auto& [run, top] : open) {
        rectangles.emplace_back(rectangle(run.first, top, run.second, height));
    }
    // Blank lines after the map are accepted; these lines bypass next, so a lone '\r' must be
    // allowed for here.
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line != "\r") {
            refuse(number, "the map has more rows than its height " + std::to_string(height));
        }
    }
    return World(rectangles, options);
}

} // namespace tamrel
