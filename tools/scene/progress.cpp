#include "tools/scene/progress.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace scene {
namespace {

constexpr std::chrono::milliseconds QUIET_START{1000};
constexpr std::chrono::milliseconds REDRAW_EVERY{100};
// Wide enough to cover the longest line drawn.
constexpr int LINE_WIDTH = 64;

} // namespace

Progress::Progress(bool wanted) : shown(wanted && isatty(fileno(stderr)) != 0) {}

Progress::~Progress()
{
    clear();
}

void Progress::update(const char* phase, long long done, long long total)
{
    if (!shown) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now - started < QUIET_START) {
        return;
    }
    // lastDrawn and drawn belong to the thread that holds the flag.
    if (drawing.test_and_set(std::memory_order_acquire)) {
        return;
    }
    if (drawn && now - lastDrawn < REDRAW_EVERY) {
        drawing.clear(std::memory_order_release);
        return;
    }
    const double seconds = std::chrono::duration<double>(now - started).count();
    const int percent = total > 0 ? static_cast<int>(100 * done / total) : 100;
    std::fprintf(stderr, "\rtamrel-scene: %s %3d%%  %.1f s%-*s", phase, percent, seconds, 8, "");
    std::fflush(stderr);
    lastDrawn = now;
    drawn = true;
    drawing.clear(std::memory_order_release);
}

void Progress::clear()
{
    while (drawing.test_and_set(std::memory_order_acquire)) {
    }
    if (drawn) {
        std::fprintf(stderr, "\r%*s\r", LINE_WIDTH, "");
        std::fflush(stderr);
        drawn = false;
    }
    drawing.clear(std::memory_order_release);
}

} // namespace scene
