// Any sequence of input into the program on the headless core: mouse, keys,
// buttons, paint and close requests, stray commands and messages. Every run
// must end (the walk ends in every frame) with exit code 0 and leave no
// window-system object behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/program_world.h"
#include "app/globals.h"
#include "graph/graph_node.h"
#include "platform/inspection.h"
#include "platform/resources.h"
#include "render/canvas.h"
#include "tests/reliability/message_driver.h"
#include "world/poly.h"
#include "world/world_rules.h"

namespace {

unsigned worldState = 1;

// The worlds come from the input too, so that a run can be replayed.
int inputSeededDraw()
{
    worldState = worldState * 1103515245u + 12345u;
    return static_cast<int>((worldState >> 16) & 0x7FFF);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::registerApplicationResources();
    setRandomSource(inputSeededDraw);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    worldState = size > 0 ? data[0] + 1u : 1u;
    g_start = initialStart();
    g_goal = initialGoal();
    g_cursorX = 0;
    g_cursorY = 0;
    platform::resetWindowing();

    reliability::ByteSource bytes(data, size);
    reliability::MessageDriver driver(bytes, -1, true);
    const int code = reliability::runProgram(driver);
    platform::resetWindowing();
    if (code != 0 || g_canvas != nullptr || g_polys.getLength() != 0 || g_nodes.getLength() != 0
        || platform::liveGdiObjectCount() != 0 || platform::liveDeviceContextCount() != 0) {
        std::abort();
    }
    return 0;
}
