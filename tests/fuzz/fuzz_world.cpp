// Any bytes as a world file for tamrel-scene: read, checked, built into a
// graph, walked and drawn. Bad input must be refused with exit code 2, good
// input must come through; nothing may crash or misbehave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/scene/scene_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    const int code = scene::runSceneTool({"--world", "-", "--size", "160x120", "--json", "-"}, in, out, err);
    if (code != scene::EXIT_OK && code != scene::EXIT_BAD_INPUT) {
        std::abort();
    }
    if (code == scene::EXIT_BAD_INPUT && err.str().empty()) {
        std::abort();
    }
    return 0;
}
