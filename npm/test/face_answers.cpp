// The C++ face's answers for one world, as JSON, for the npm package's tests
// to hold the package's to: for each [startX, startY, goalX, goalY] of the
// array on standard input, the shortest path and the greedy route, or the
// refusal's message.
//   tamrel_face_answers --seed N | --geojson FILE | --world FILE  < pairs.json
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <tamrel/tamrel.h>

namespace {

using nlohmann::json;

json pointsOf(const std::vector<tamrel::Point>& points)
{
    json all = json::array();
    for (const tamrel::Point& point : points) {
        // Two numbers in braces become the array [x, y]; they cannot turn into an object's key and
        // value, as the first is not a string.
        all.push_back({point.x, point.y});
    }
    return all;
}

json answersFor(const tamrel::World& world, const json& pair)
{
    // Read outside the try: a pair that is too short or holds no numbers throws on to main and
    // ends the run, whereas a refused point is an answer like any other.
    const tamrel::Point start{pair.at(0).get<double>(), pair.at(1).get<double>()};
    const tamrel::Point goal{pair.at(2).get<double>(), pair.at(3).get<double>()};
    try {
        // Both searches share one try, so a refusal by either replaces the whole answer. A missing
        // path is no refusal: "path" is then null and "greedy" is still given.
        const std::optional<tamrel::Path> path = world.shortestPath(start, goal);
        const tamrel::GreedyRoute route = world.greedyRoute(start, goal);
        return {{"path", path ? json{{"points", pointsOf(path->points)}, {"nodes", path->nodes},
                                     {"length", path->length}}
                              : json(nullptr)},
                {"greedy", {{"points", pointsOf(route.points)}, {"nodes", route.nodes},
                            {"outcome", tamrel::walkEndName(route.end)}, {"length", route.length}}}};
    } catch (const tamrel::InvalidPoint& refused) {
        return {{"refused", refused.what()}};
    }
}

std::string fileText(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // Tested after the copy, this catches a file that did not open. An empty file sets the fail
    // bit of `text` only, so it gives an empty string.
    if (!file) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    return text.str();
}

tamrel::World worldFrom(const std::string& how, const char* what)
{
    if (how == "--seed") {
        return tamrel::World::random(static_cast<unsigned>(std::stoul(what)));
    }
    if (how == "--geojson") {
        return tamrel::World::fromGeoJson(fileText(what));
    }
    if (how == "--world") {
        return tamrel::World::load(what);
    }
    throw std::invalid_argument("unknown option " + how);
}

} // namespace

// Returns 2 for a wrong number of arguments and 1 for any exception. Answers are printed only once
// all pairs are done, so a failed run leaves no partial JSON on standard output.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: tamrel_face_answers --seed N | --geojson FILE | --world FILE  < pairs.json\n";
        return 2;
    }
    try {
        const tamrel::World world = worldFrom(argv[1], argv[2]);
        json answers = json::array();
        for (const json& pair : json::parse(std::cin)) {
            answers.push_back(answersFor(world, pair));
        }
        std::cout << answers.dump() << '\n';
    } catch (const std::exception& problem) {
        std::cerr << "tamrel_face_answers: " << problem.what() << '\n';
        return 1;
    }
    return 0;
}
