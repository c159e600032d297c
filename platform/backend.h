// The window system under the Linux layer's core: a backend puts the windows
// on a screen and waits for input. Without one the core is headless: it
// keeps every window and image in memory and asks the idle hook for input.
#pragma once

#include <functional>

#include <windows.h>

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;
    // A dialog and all its controls exist; WM_INITDIALOG follows.
    virtual void dialogCreated(HWND dialog) = 0;
    virtual void windowShown(HWND window) = 0;
    // New pixels were copied onto the window's client area.
    virtual void windowPresented(HWND window) = 0;
    virtual void focusChanged(HWND window) = 0;
    virtual void windowDestroyed(HWND window) = 0;
    // Blocks until input may have been queued; false when none can ever come.
    virtual bool waitForInput() = 0;
};
void setBackend(Backend* backend);

// A backend with no window system: only the waiting is left to define, for
// runs that script their own input.
class ScriptedBackend : public Backend {
public:
    void dialogCreated(HWND) override {}
    void windowShown(HWND) override {}
    void windowPresented(HWND) override {}
    void focusChanged(HWND) override {}
    void windowDestroyed(HWND) override {}
};

// Headless: called whenever GetMessageA finds the queue empty. It may post
// messages or inject input; returning false makes GetMessageA fail with -1,
// since nothing else could ever fill the queue.
using IdleHook = std::function<bool()>;
void setIdleHook(IdleHook hook);

} // namespace platform
