/*
 * Turns study results into CSV text held in strings, leaving the writing to the caller. The header
 * and each world's values become lists of fields that go through one row writer, which quotes
 * where needed and ends the line. Values meet their column names by position alone, so a column
 * added to one list must go into the other at the same place.
 */
#include "tools/scene/study_csv.h"

#include "world_file/json_writer.h"

namespace scene {

using world_file::appendJsonNumber;

namespace {

const char* const HEADER[] = {
    "seed",           "start",         "goal",            "polygons", "nodes",       "links",        "outcome",
    "goal reachable", "greedy length", "shortest length", "ratio",    "greedy hops", "shortest hops"};

// As the JSON writes it: the shortest text that reads back the same.
std::string number(double value)
{
    std::string text;
    appendJsonNumber(text, value);
    return text;
}

// The comma inside makes csvField quote the pair: 1.5 and 2 become the single cell "1.5,2", not
// two cells.
std::string point(double x, double y)
{
    return number(x) + "," + number(y);
}

void addRow(std::string& csv, const std::vector<std::string>& fields)
{
    for (std::size_t k = 0; k < fields.size(); ++k) {
        csv += (k == 0 ? "" : ",") + csvField(fields[k]);
    }
    csv += "\r\n";
}

} // namespace

std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

std::string studyCsvHeader()
{
    std::string csv;
    addRow(csv, std::vector<std::string>(std::begin(HEADER), std::end(HEADER)));
    return csv;
}

// A value that does not apply still takes its place as an empty field, so the columns after it do
// not shift.
std::string studyCsvRow(const WorldResult& r)
{
    std::string csv;
    const std::optional<double> ratio = r.ratio();
    addRow(csv, {std::to_string(r.seed), point(r.startX, r.startY), point(r.goalX, r.goalY),
                 std::to_string(r.polygons), std::to_string(r.nodes), std::to_string(r.links),
                 outcomeName(r.outcome), r.goalReachable ? "yes" : "no", number(r.greedyLength),
                 r.shortestLength ? number(*r.shortestLength) : "", ratio ? number(*ratio) : "",
                 std::to_string(r.greedyHops), r.shortestHops ? std::to_string(*r.shortestHops) : ""});
    return csv;
}

} // namespace scene
