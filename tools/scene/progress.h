// A one-line progress indicator for long work on standard error: the phase,
// how far it has come and the time since the start, redrawn in place ten
// times a second, so that the clock runs even while one piece of work takes
// long, and cut to the terminal's width. It shows only on a terminal, only
// once the work has taken a second (or the milliseconds of
// TAMREL_PROGRESS_DELAY_MS), never on a terminal that also shows the work's
// data, and never when it is switched off.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace scene {

// The whole percent of a phase that `done` of `total` steps are, rounded
// down: it moves with every hundredth of the phase, not only at its end.
int percentDone(long long done, long long total);

class Progress {
public:
    // Shown when `wanted`, standard error is a terminal and none of the
    // streams the data goes to (`data`) is one: a line drawn between the
    // data's lines would mix with them.
    explicit Progress(bool wanted, const std::vector<std::FILE*>& data = {});
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `done` of `total` steps of the phase are done (a total of 0 or less:
    // not known). Any thread may report. A phase new on the terminal is drawn
    // at once, so that every phase shows, however short; the report waits
    // then only for a line being drawn, and otherwise never.
    void update(const char* phase, long long done, long long total);

    // Takes the line away, if one was drawn, until the next update.
    void clear();

    // Takes away whatever line is on the terminal, from any thread or from a
    // signal handler (it only calls write), so that a message or the shell's
    // prompt never follows a half-finished line.
    static void eraseLine();

private:
    using Clock = std::chrono::steady_clock;

    void redrawUntilStopped();
    void draw();

    bool shown;
    Clock::duration quietFor;
    Clock::time_point started = Clock::now();
    // The last report; the phase is null when there is nothing to show.
    std::atomic<const char*> phase{nullptr};
    std::atomic<long long> done{0};
    std::atomic<long long> total{0};
    // The phase of the line on the terminal.
    std::atomic<const char*> drawnPhase{nullptr};
    // The drawing thread's: it draws, clear() and the destructor stop it.
    std::mutex drawing;
    std::condition_variable stopping;
    bool stopped = false;
    std::thread redrawer;
};

} // namespace scene
