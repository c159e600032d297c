// The message loop under a flood of mouse moves on the largest world: each
// move is handled and followed by its whole frame, as in the program.
#include <benchmark/benchmark.h>

#include "app/program_graph.h"
#include "app/globals.h"
#include "bench/repetitions.h"

#include <windows.h>

#include "bench/worlds.h"
#include "platform/backend.h"
#include "platform/inspection.h"
#include "platform/resources.h"

namespace {

constexpr int MOVES = 10000;

// Feeds the loop: first the largest world and the flood, then Quit.
class FloodingBackend : public platform::ScriptedBackend {
public:
    bool waitForInput() override
    {
        if (flooded) {
            PostMessageA(GetDlgItem(g_hDlg, IDCANCEL), BM_CLICK, 0, 0);
            return true;
        }
        flooded = true;
        makeLargestWorld();
        buildGraph();
        for (int i = 0; i < MOVES; ++i) {
            // Moves over the drawing area, never twice at one spot in a row.
            PostMessageA(g_hDlg, WM_MOUSEMOVE, 0, MAKELPARAM(20 + i % 640, 170 + (i / 640) % 320));
        }
        return true;
    }
    bool flooded = false;
};

void MessageFloodLargest(benchmark::State& state)
{
    platform::registerApplicationResources();
    for (auto _ : state) {
        state.PauseTiming();
        platform::resetWindowing();
        FloodingBackend backend;
        platform::setBackend(&backend);
        state.ResumeTiming();
        char noArguments[] = "";
        benchmark::DoNotOptimize(WinMain(GetModuleHandleA(nullptr), nullptr, noArguments, SW_SHOW));
        state.PauseTiming();
        platform::setBackend(nullptr);
        state.ResumeTiming();
    }
    state.counters["frames/s"] = benchmark::Counter(MOVES, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(MessageFloodLargest)->Name("MessageFlood/Largest")->Unit(benchmark::kMillisecond)->Apply(withLeast);

} // namespace
