// tamrel-scene: the program's world, graph and frame without a screen.
#include <iostream>
#include <string>
#include <vector>

#include "tools/scene/scene_tool.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return scene::runSceneTool(args, std::cin, std::cout, std::cerr);
}
