// A one-line progress indicator for long work on standard error: the phase,
// how far it has come and the time since the start, redrawn in place. It
// shows only on a terminal, only once the work has taken a second (or the
// milliseconds of TAMREL_PROGRESS_DELAY_MS), and never when it is switched
// off.
#pragma once

#include <atomic>
#include <chrono>

namespace scene {

class Progress {
public:
    // Shown when `wanted` and standard error is a terminal.
    explicit Progress(bool wanted);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `done` of `total` steps of the phase are done. Any thread may report;
    // the line is redrawn at most ten times a second.
    void update(const char* phase, long long done, long long total);

    // Takes the line away, if one was drawn.
    void clear();

private:
    using Clock = std::chrono::steady_clock;

    bool shown;
    Clock::duration quietFor;
    Clock::time_point started = Clock::now();
    Clock::time_point lastDrawn;
    bool drawn = false;
    // Held by the thread that reads or draws the line; the others do not
    // wait for it.
    std::atomic_flag drawing = ATOMIC_FLAG_INIT;
};

} // namespace scene
