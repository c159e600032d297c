#include "files/pending_files.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <pthread.h>
#include <unistd.h>

#include <random>
#endif

namespace output {
namespace {

// A run has a temporary file for each of its outputs, a few at most.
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
void (*g_onSignal)() = nullptr;

// The signals whose default action ends the process and that a handler can
// catch. SIGPIPE is the tool's own business (a closed pipe is a failed
// write), SIGXFSZ is ignored.
const int ENDING_SIGNALS[] = {
    SIGINT, SIGTERM, SIGABRT, SIGSEGV, SIGFPE, SIGILL,
#ifndef _WIN32
    SIGHUP, SIGQUIT, SIGTRAP, SIGBUS, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

void removeEveryPendingFile()
{
    for (Slot& slot : slots) {
        if (slot.state.load() == READY) {
#ifdef _WIN32
            std::remove(slot.path);
#else
            unlink(slot.path);
#endif
            slot.state.store(FREE);
        }
    }
}

extern "C" void removePendingAndEnd(int signalNumber)
{
    removeEveryPendingFile();
    if (g_onSignal != nullptr) {
        g_onSignal();
    }
    // The signal is blocked while its handler runs: raised again with its
    // default action, it ends the process as soon as the handler returns.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

extern "C" void removePendingAtExit()
{
    removeEveryPendingFile();
}

#ifdef _WIN32

void removeOn(int signalNumber)
{
    if (std::signal(signalNumber, removePendingAndEnd) == SIG_IGN) {
        std::signal(signalNumber, SIG_IGN);
    }
}

#else

// A stack of its own for the handler, so that a crash from a full stack
// still removes the files.
constexpr std::size_t HANDLER_STACK = 64 * 1024;
alignas(16) char handlerStack[HANDLER_STACK];

void removeOn(int signalNumber)
{
    struct sigaction current {};
    if (sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction removing {};
    removing.sa_handler = removePendingAndEnd;
    sigfillset(&removing.sa_mask);
    removing.sa_flags = SA_ONSTACK;
    sigaction(signalNumber, &removing, nullptr);
}

#endif

} // namespace

void removePendingFilesOnEveryEnd(void (*onSignal)())
{
    g_onSignal = onSignal;
#ifndef _WIN32
    stack_t alternate{};
    alternate.ss_sp = handlerStack;
    alternate.ss_size = sizeof handlerStack;
    sigaltstack(&alternate, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
    for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime) {
        removeOn(realTime);
    }
#endif
    for (const int signalNumber : ENDING_SIGNALS) {
        removeOn(signalNumber);
    }
    std::atexit(removePendingAtExit);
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

#ifndef _WIN32

namespace {

// Every signal held back while it lives, so that none can end the process
// after a file has its name and before the name is remembered. A signal that
// came meanwhile is delivered at its end, the file remembered; errno is kept.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &before);
    }
    ~SignalsHeld()
    {
        const int reason = errno;
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        errno = reason;
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before;
};

// Names taken by chance are tried again, as mkstemp tries its own.
constexpr int NAME_TRIES = 100;

// The pattern's trailing X's, each replaced by a letter or digit at random.
void fillName(std::string& pattern, std::size_t letters, std::mt19937& random)
{
    static const char ALPHABET[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof ALPHABET - 2);
    for (std::size_t k = pattern.size() - letters; k < pattern.size(); ++k) {
        pattern[k] = ALPHABET[pick(random)];
    }
}

} // namespace

int createPendingFile(std::string& pattern)
{
    const SignalsHeld held;
    const int descriptor = mkstemp(pattern.data());
    if (descriptor >= 0) {
        addPendingFile(pattern);
    }
    return descriptor;
}

bool namePendingFile(std::string& pattern, const std::function<bool(const std::string& path)>& makeName)
{
    const std::size_t kept = pattern.find_last_not_of('X');
    const std::size_t letters = kept == std::string::npos ? pattern.size() : pattern.size() - kept - 1;
    std::mt19937 random(std::random_device{}());
    const SignalsHeld held;
    for (int tries = 0; tries < NAME_TRIES; ++tries) {
        fillName(pattern, letters, random);
        if (makeName(pattern)) {
            addPendingFile(pattern);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

#endif

void forgetPendingFile(const std::string& path)
{
    for (Slot& slot : slots) {
        if (slot.state.load() == READY && path == slot.path) {
            slot.state.store(FREE);
            return;
        }
    }
}

void forgetAllPendingFiles()
{
    for (Slot& slot : slots) {
        slot.state.store(FREE);
    }
}

} // namespace output
