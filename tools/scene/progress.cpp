#include "tools/scene/progress.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#define write _write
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

// A line is on the terminal: set when one is drawn, cleared by whoever takes
// it away first.
std::atomic<bool> g_lineOnScreen{false};

// A carriage return, blanks over the widest line, and a carriage return.
struct Eraser {
    char text[LINE_WIDTH + 2];
    Eraser()
    {
        text[0] = '\r';
        for (int i = 1; i <= LINE_WIDTH; ++i) {
            text[i] = ' ';
        }
        text[LINE_WIDTH + 1] = '\r';
    }
};
const Eraser ERASER;

} // namespace

Progress::Progress(bool wanted) : shown(wanted && isatty(fileno(stderr)) != 0), quietFor(quietStart())
{
    if (shown) {
        redrawer = std::thread([this] { redrawUntilStopped(); });
    }
}

Progress::~Progress()
{
    if (redrawer.joinable()) {
        {
            std::lock_guard<std::mutex> hold(drawing);
            stopped = true;
        }
        stopping.notify_one();
        redrawer.join();
    }
    clear();
}

void Progress::update(const char* phaseNow, long long doneNow, long long totalNow)
{
    done.store(doneNow, std::memory_order_relaxed);
    total.store(totalNow, std::memory_order_relaxed);
    phase.store(phaseNow, std::memory_order_release);
    // A new phase is drawn at once; the redrawing thread keeps it going.
    if (shown && phaseNow != drawnPhase.load(std::memory_order_relaxed) && Clock::now() - started >= quietFor) {
        const std::unique_lock<std::mutex> hold(drawing, std::try_to_lock);
        if (hold.owns_lock()) {
            draw();
        }
    }
}

void Progress::redrawUntilStopped()
{
    std::unique_lock<std::mutex> hold(drawing);
    while (!stopping.wait_for(hold, REDRAW_EVERY, [this] { return stopped; })) {
        if (Clock::now() - started >= quietFor && phase.load(std::memory_order_acquire) != nullptr) {
            draw();
        }
    }
}

void Progress::draw()
{
    const char* now = phase.load(std::memory_order_acquire);
    const long long all = total.load(std::memory_order_relaxed);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (all > 0) {
        const int percent = static_cast<int>(100 * done.load(std::memory_order_relaxed) / all);
        std::fprintf(stderr, "\rtamrel-scene: %s %3d%%  %.1f s%-*s", now, percent, seconds, 8, "");
    } else {
        std::fprintf(stderr, "\rtamrel-scene: %s  %.1f s%-*s", now, seconds, 8, "");
    }
    std::fflush(stderr);
    drawnPhase.store(now, std::memory_order_relaxed);
    g_lineOnScreen.store(true);
}

void Progress::clear()
{
    std::lock_guard<std::mutex> hold(drawing);
    phase.store(nullptr, std::memory_order_release);
    drawnPhase.store(nullptr, std::memory_order_relaxed);
    eraseLine();
}

void Progress::eraseLine()
{
    if (g_lineOnScreen.exchange(false)) {
        static_cast<void>(write(2, ERASER.text, sizeof ERASER.text));
    }
}

} // namespace scene
