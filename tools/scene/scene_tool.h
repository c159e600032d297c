// tamrel-scene: the program's world, graph and frame without a screen.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace scene {

// Exit codes.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;

// Runs the tool with its arguments (without the program name). Standard
// input serves --world -, standard output --json - and --help.
int runSceneTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace scene
