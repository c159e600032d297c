/*
 * Holds the queued messages, the pending quit and the remembered input in one static state,
 * without a lock. Messages leave in the order posted, each with the shift state of its posting,
 * which becomes current when the message is taken. The quit is a flag outside the queue, so
 * GetMessageA delivers it only once no message is left.
 */
#include "platform/core/message_queue.h"

#include <deque>

#include "platform/inspection.h"

namespace platform::core {
namespace {

struct QueueState {
    std::deque<QueuedMessage> messages;
    bool quitPosted = false;
    int quitCode = 0;
    InputMemory input;
};

QueueState& state()
{
    static QueueState instance;
    return instance;
}

} // namespace

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    QueueState& s = state();
    s.messages.push_back(QueuedMessage{MSG{window, message, wParam, lParam, 0, POINT{0, 0}}, s.input.shiftDown});
}

QueuedMessage* lastQueued()
{
    auto& messages = state().messages;
    // Points into the queue: use it before the queue next changes.
    return messages.empty() ? nullptr : &messages.back();
}

bool isQueued(HWND window, UINT message)
{
    for (const QueuedMessage& queued : state().messages) {
        if (queued.msg.message == message && queued.msg.hwnd == window) {
            return true;
        }
    }
    return false;
}

bool takeNext(QueuedMessage& next)
{
    QueueState& s = state();
    if (s.messages.empty()) {
        return false;
    }
    next = s.messages.front();
    s.messages.pop_front();
    s.input.shiftOfCurrent = next.shiftDown;
    return true;
}

std::size_t queueLength()
{
    return state().messages.size();
}

void postQuit(int exitCode)
{
    // A second quit before the first is taken replaces its exit code.
    state().quitPosted = true;
    state().quitCode = exitCode;
}

bool takeQuit(int& exitCode)
{
    QueueState& s = state();
    if (!s.quitPosted) {
        return false;
    }
    s.quitPosted = false;
    exitCode = s.quitCode;
    return true;
}

InputMemory& inputMemory()
{
    return state().input;
}

void forgetWindow(HWND window)
{
    QueueState& s = state();
    for (auto it = s.messages.begin(); it != s.messages.end();) {
        // Erasing invalidates the iterator, so the walk goes on from the one erase returns.
        it = it->msg.hwnd == window ? s.messages.erase(it) : it + 1;
    }
    InputMemory& input = s.input;
    if (input.capture == window) {
        input.capture = nullptr;
    }
    if (input.lastPress.window == window) {
        input.lastPress.valid = false;
    }
    // Otherwise a new dialog at the same address could have its first mouse move taken for a
    // repeat.
    if (input.lastMoveDialog == window) {
        input.haveLastMove = false;
    }
}

bool shiftWasDown()
{
    return state().input.shiftOfCurrent;
}

void clearQueue()
{
    // Drops a pending quit and the input memory too.
    state() = QueueState{};
}

} // namespace platform::core

bool platform::messagesWaiting()
{
    return queuedMessageCount() > 0;
}

std::size_t platform::queuedMessageCount()
{
    return platform::core::queueLength();
}
