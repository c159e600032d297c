// The thread's message queue of the headless core.
#pragma once

#include <windows.h>

namespace platform::core {

// Messages for a destroyed window are dropped, and it loses the capture.
void forgetWindow(PlatformWindow* window);

// Runs the idle hook of a headless run; false when there is none.
bool runIdleHook();

// Whether Shift was down when the message being handled was queued.
bool shiftWasDown();

void clearQueue();

} // namespace platform::core
