// The thread's message queue of the headless core, and what it remembers of
// the input it was given: held buttons, the mouse capture, the last press and
// the last move. Windows are known here only by their handles.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "platform/input.h"

namespace platform::core {

struct QueuedMessage {
    MSG msg;
    // Whether Shift was down when the message was queued.
    bool shiftDown;
};

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The message that waits last, or null when none waits.
QueuedMessage* lastQueued();
bool isQueued(HWND window, UINT message);
// Takes the message that waits first; false when none waits.
bool takeNext(QueuedMessage& next);
std::size_t queueLength();

void postQuit(int exitCode);
// True once after postQuit, with its code.
bool takeQuit(int& exitCode);

struct LastPress {
    bool valid = false;
    MouseButton button = MouseButton::Left;
    HWND window = nullptr;
    int x = 0;
    int y = 0;
    std::uint32_t timeMs = 0;
};

struct InputMemory {
    bool shiftDown = false;
    // Shift as it was when the message being handled was queued.
    bool shiftOfCurrent = false;
    HWND capture = nullptr;
    LastPress lastPress;
    bool haveLastMove = false;
    HWND lastMoveDialog = nullptr;
    int lastMoveX = 0;
    int lastMoveY = 0;
    WPARAM buttonsDown = 0;
};
InputMemory& inputMemory();

// Messages for a destroyed window are dropped, and it loses the capture.
void forgetWindow(HWND window);

// Whether Shift was down when the message being handled was queued.
bool shiftWasDown();

void clearQueue();

} // namespace platform::core
