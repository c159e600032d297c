// The program on the headless core under a long stream of input: 1,000
// inputs of every kind (clicks of both buttons anywhere, moves, wheel turns,
// keys, stray messages), "Check Tamrel" 100 times, then Quit. Exits 0 when the
// program ended with exit code 0 and every object it made is gone. Run it
// under valgrind to see that nothing leaks.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/program_world.h"
#include "app/globals.h"
#include "app/resource_ids.h"
#include "graph/graph_node.h"
#include "platform/inspection.h"
#include "platform/resources.h"
#include "render/canvas.h"
#include "tests/reliability/message_driver.h"

int main(int argc, char** argv)
{
    const int inputs = argc > 1 ? std::atoi(argv[1]) : 1000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(inputs) * 16);
    std::mt19937 generator(seed);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(generator());
    }
    platform::registerApplicationResources();

    reliability::ByteSource source(bytes.data(), bytes.size());
    reliability::MessageDriver driver(source, inputs + 100, false);
    // After the mixed inputs, a hundred new worlds in a row.
    driver.afterInput = [inputs](int given) {
        if (given > inputs) {
            PostMessageA(GetDlgItem(g_hDlg, IDC_NEW_OBSTACLES), BM_CLICK, 0, 0);
        }
    };
    const int code = reliability::runProgram(driver);
    platform::resetWindowing();
    const bool clean = platform::liveGdiObjectCount() == 0 && platform::liveDeviceContextCount() == 0
        && g_polys.getLength() == 0 && g_nodes.getLength() == 0 && g_canvas == nullptr;
    std::printf("%d inputs, %d frames, exit code %d, %s\n", inputs + 100, driver.framesPresented(), code,
                clean ? "nothing left" : "objects left behind");
    return code == 0 && clean ? 0 : 1;
}
