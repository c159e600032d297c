// Prints a world of well-spread convex polygons as tamrel-scene reads it:
//   tamrel_world_maker POLYGONS [SEED] > world.json
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/globals.h"
#include "app/program_world.h"
#include "bench/worlds.h"
#include "world/poly.h"

int main(int argc, char** argv)
{
    // A missing or non-numeric count becomes 0 and so ends in the usage message with exit code 2.
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    if (count < 1 || count > 100000) {
        std::fputs("usage: tamrel_world_maker POLYGONS [SEED]\n", stderr);
        return 2;
    }
    // Without a seed 1 is used, and text that is no number gives 0; the same count and seed print
    // the same world.
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    makeSpreadWorld(count, seed);
    nlohmann::json world;
    world["start"] = {g_start.getX(), g_start.getY()};
    world["goal"] = {g_goal.getX(), g_goal.getY()};
    world["polygons"] = nlohmann::json::array();
    for (int i = 0; i < g_polys.getLength(); ++i) {
        nlohmann::json corners = nlohmann::json::array();
        for (int j = 0; j < g_polys.get(i)->getCount(); ++j) {
            // Corners keep their order in the polygon; z is left out.
            corners.push_back({g_polys.get(i)->getVertex(j).getX(), g_polys.get(i)->getVertex(j).getY()});
        }
        world["polygons"].push_back(corners);
    }
    std::cout << world.dump() << "\n";
    g_polys.clear();
    return 0;
}
