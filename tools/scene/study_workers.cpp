#include "tools/scene/study_workers.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "tools/output/pending_files.h"

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#endif

namespace scene {

// Results cross the pipe as their bytes: both ends are this same binary.
static_assert(std::is_trivially_copyable_v<WorldResult>);

#ifdef _WIN32

bool makeBatchesInWorkers(int, int, int, const MakeBatch&, const TakeBatch&)
{
    return false;
}

#else

namespace {

struct Batches {
    int worlds;
    int perBatch;
    int count() const { return (worlds + perBatch - 1) / perBatch; }
    int first(int batch) const { return batch * perBatch; }
    int size(int batch) const { return std::min(perBatch, worlds - first(batch)); }
};

struct Worker {
    pid_t pid = -1;
    int results = -1;
};

// Moves `size` bytes through `transfer` (a read or a write of what is left
// at an offset), which may move fewer at a time or be interrupted; false
// when it fails or meets the end first.
template <typename Transfer>
bool transferAll(std::size_t size, Transfer transfer)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t moved = transfer(done, size - done);
        if (moved < 0 && errno == EINTR) {
            continue;
        }
        if (moved <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(moved);
    }
    return true;
}

bool writeAll(int descriptor, const char* bytes, std::size_t size)
{
    return transferAll(size, [&](std::size_t at, std::size_t left) { return write(descriptor, bytes + at, left); });
}

bool readAll(int descriptor, char* bytes, std::size_t size)
{
    return transferAll(size, [&](std::size_t at, std::size_t left) { return read(descriptor, bytes + at, left); });
}

// The child's whole life: its batches made and sent, then an end that runs
// none of the parent's exit handlers and flushes none of its buffers.
[[noreturn]] void workAsChild(int index, int workers, const Batches& batches, int results, const MakeBatch& make)
{
    // The parent's temporaries are the parent's to remove.
    output::forgetAllPendingFiles();
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    try {
        std::vector<WorldResult> batch;
        for (int b = index; b < batches.count(); b += workers) {
            batch.clear();
            make(batches.first(b), batches.size(b), batch);
            if (!writeAll(results, reinterpret_cast<const char*>(batch.data()), batch.size() * sizeof(WorldResult))) {
                _exit(1);
            }
        }
    } catch (...) {
        _exit(1);
    }
    _exit(0);
}

void stopAll(std::vector<Worker>& team, bool kill)
{
    for (Worker& worker : team) {
        close(worker.results);
        if (kill) {
            ::kill(worker.pid, SIGKILL);
        }
    }
    for (Worker& worker : team) {
        while (waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    team.clear();
}

} // namespace

bool makeBatchesInWorkers(int worlds, int perBatch, int workers, const MakeBatch& make, const TakeBatch& take)
{
    const Batches batches{worlds, perBatch};
    // Started one after another; when the system refuses one more process
    // (a limit of processes or of memory), the team is not started.
    std::vector<Worker> team;
    for (int index = 0; index < workers; ++index) {
        int ends[2];
        if (pipe(ends) != 0) {
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            close(ends[0]);
            close(ends[1]);
            break;
        }
        if (pid == 0) {
            close(ends[0]);
            for (const Worker& earlier : team) {
                close(earlier.results);
            }
            workAsChild(index, workers, batches, ends[1], make);
        }
        close(ends[1]);
        team.push_back(Worker{pid, ends[0]});
    }
    if (static_cast<int>(team.size()) < workers) {
        // Each child deals itself the batches of a team of `workers`: with
        // one missing, its batches would never be made. The caller tries
        // again with fewer.
        stopAll(team, true);
        return false;
    }
    std::vector<WorldResult> batch;
    for (int b = 0; b < batches.count(); ++b) {
        const Worker& worker = team[static_cast<std::size_t>(b % workers)];
        batch.resize(static_cast<std::size_t>(batches.size(b)));
        if (!readAll(worker.results, reinterpret_cast<char*>(batch.data()), batch.size() * sizeof(WorldResult))) {
            stopAll(team, true);
            throw std::runtime_error("a worker of the study ended before its worlds were done");
        }
        if (!take(batches.first(b), batch)) {
            stopAll(team, true);
            return true;
        }
    }
    stopAll(team, false);
    return true;
}

#endif

} // namespace scene
