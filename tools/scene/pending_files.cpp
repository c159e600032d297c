#include "tools/scene/pending_files.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace scene {
namespace {

// A run has a temporary file for each of its outputs, two at most.
constexpr int MOST_PENDING = 8;
constexpr std::size_t LONGEST_PATH = 4096;

// A slot is claimed, then filled, then marked ready: the signal handler
// reads only ready slots, and only async-signal-safe calls touch them.
enum SlotState { FREE, FILLING, READY };

struct Slot {
    std::atomic<int> state{FREE};
    char path[LONGEST_PATH] = {};
};

Slot slots[MOST_PENDING];

extern "C" void removePendingAndEnd(int signalNumber)
{
    for (Slot& slot : slots) {
        if (slot.state.load() == READY) {
#ifdef _WIN32
            std::remove(slot.path);
#else
            unlink(slot.path);
#endif
        }
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

void removeOn(int signalNumber)
{
    if (std::signal(signalNumber, removePendingAndEnd) == SIG_IGN) {
        std::signal(signalNumber, SIG_IGN);
    }
}

} // namespace

void removePendingFilesOnSignals()
{
    removeOn(SIGINT);
    removeOn(SIGTERM);
}

bool addPendingFile(const std::string& path)
{
    if (path.size() >= LONGEST_PATH) {
        return false;
    }
    for (Slot& slot : slots) {
        int expected = FREE;
        if (slot.state.compare_exchange_strong(expected, FILLING)) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.state.store(READY);
            return true;
        }
    }
    return false;
}

void forgetPendingFile(const std::string& path)
{
    for (Slot& slot : slots) {
        if (slot.state.load() == READY && path == slot.path) {
            slot.state.store(FREE);
            return;
        }
    }
}

} // namespace scene
