#include "tools/scene/progress.h"

#include <algorithm>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#define isatty _isatty
#define fileno _fileno
#define write _write
#else
#include <sys/ioctl.h>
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
// Wide enough for the longest line drawn; a narrower terminal gets a line
// cut to its width.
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

// The columns of the terminal on standard error; 0 when it does not say.
int terminalColumns()
{
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &screen) == 0) {
        return 0;
    }
    return screen.srWindow.Right - screen.srWindow.Left + 1;
#else
    winsize size{};
    return ioctl(2, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
#endif
}

// The line's width on a terminal of these columns: one short of the last
// column, where a terminal would wrap the line (or take a carriage return
// to the next one).
int lineWidth(int columns)
{
    return columns <= 0 ? LINE_WIDTH : std::clamp(columns - 1, 1, LINE_WIDTH);
}

bool anyIsATerminal(const std::vector<std::FILE*>& streams)
{
    return std::any_of(streams.begin(), streams.end(),
                       [](std::FILE* stream) { return stream != nullptr && isatty(fileno(stream)) != 0; });
}

// The width of the line on the terminal, 0 when there is none: set when one
// is drawn, taken by whoever takes the line away first.
std::atomic<int> g_lineOnScreen{0};

// A carriage return and blanks over the widest line.
struct Eraser {
    char text[LINE_WIDTH + 1];
    Eraser()
    {
        text[0] = '\r';
        for (int i = 1; i <= LINE_WIDTH; ++i) {
            text[i] = ' ';
        }
    }
};
const Eraser ERASER;

} // namespace

Progress::Progress(bool wanted, const std::vector<std::FILE*>& data)
    : shown(wanted && isatty(fileno(stderr)) != 0 && !anyIsATerminal(data)), quietFor(quietStart())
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
        const std::lock_guard<std::mutex> hold(drawing);
        const bool stillNew = drawnPhase.load(std::memory_order_relaxed) != phaseNow;
        if (stillNew && phase.load(std::memory_order_acquire) == phaseNow) {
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

int percentDone(long long done, long long total)
{
    return static_cast<int>(100 * done / total);
}

void Progress::draw()
{
    const char* now = phase.load(std::memory_order_acquire);
    const long long all = total.load(std::memory_order_relaxed);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    char text[LINE_WIDTH + 1];
    if (all > 0) {
        const int percent = percentDone(done.load(std::memory_order_relaxed), all);
        std::snprintf(text, sizeof text, "tamrel-scene: %s %3d%%  %.1f s", now, percent, seconds);
    } else {
        std::snprintf(text, sizeof text, "tamrel-scene: %s  %.1f s", now, seconds);
    }
    // Blanks to the line's width cover a longer line drawn before.
    const int width = lineWidth(terminalColumns());
    std::fprintf(stderr, "\r%-*.*s", width, width, text);
    std::fflush(stderr);
    drawnPhase.store(now, std::memory_order_relaxed);
    g_lineOnScreen.store(width);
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
    if (const int width = g_lineOnScreen.exchange(0)) {
        static_cast<void>(write(2, ERASER.text, static_cast<unsigned>(width + 1)));
        static_cast<void>(write(2, ERASER.text, 1));
    }
}

} // namespace scene
