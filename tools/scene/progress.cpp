#include "tools/scene/progress.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace scene {
namespace {

// How long the work runs before the line shows; the environment variable
// TAMREL_PROGRESS_DELAY_MS sets another (the tests set 0, so that the line's
// showing does not depend on how fast the machine builds).
constexpr std::chrono::milliseconds QUIET_START{1000};
constexpr const char* DELAY_VARIABLE = "TAMREL_PROGRESS_DELAY_MS";
constexpr std::chrono::milliseconds REDRAW_EVERY{100};
// Wide enough to cover the longest line drawn.
constexpr int LINE_WIDTH = 64;

std::chrono::milliseconds quietStart()
{
    const char* setting = std::getenv(DELAY_VARIABLE);
    if (setting == nullptr || *setting == '\0') {
        return QUIET_START;
    }
    char* end = nullptr;
    const long milliseconds = std::strtol(setting, &end, 10);
    return *end == '\0' && milliseconds >= 0 ? std::chrono::milliseconds(milliseconds) : QUIET_START;
}

} // namespace

Progress::Progress(bool wanted) : shown(wanted && isatty(fileno(stderr)) != 0), quietFor(quietStart()) {}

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
    if (now - started < quietFor) {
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
