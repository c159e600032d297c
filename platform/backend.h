// The contract between the Linux layer's core and a window system's backend:
// what the core asks of a backend, and everything a backend may ask of the
// core. A backend (FLTK's, the web page's, or a fourth) includes this header
// and nothing else of the platform; the program's entry hands its backend to
// runProgram. Without one the core is headless: it keeps every window and
// image in memory and asks the idle hook for input.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/input.h"

// What kind of window a window is, and where a static control sets its text.
enum class WindowKind { Dialog, Button, Edit, Static };
enum class TextAlignment { Left, Center, Right };

namespace platform {

// What the core asks of a backend. Every call comes from the program's one
// thread.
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

// What a backend may read of a window, as it stands when asked.
struct WindowView {
    WindowKind kind = WindowKind::Static;
    int id = 0;
    std::string text;
    // The frame in the parent's client coordinates; the client area lies
    // inside the border, which is this many pixels wide on every side.
    RECT frame{};
    int clientWidth = 0;
    int clientHeight = 0;
    int borderWidth = 0;
    bool visible = false;
    TextAlignment alignment = TextAlignment::Left;
    // A static control that is a black frame, not text: the program's picture.
    bool isBlackFrame = false;
    HWND parent = nullptr;
    // In creation order, which is the tab order.
    std::vector<HWND> children;
    // The client area's pixels as last presented, row by row from the top;
    // valid until the window is presented again or destroyed.
    const std::vector<COLORREF>* pixels = nullptr;
};
WindowView viewOf(HWND window);

// The control of a dialog that takes the mouse at a point of its client area
// (a button or an edit box), or null when the dialog itself gets it.
HWND controlTakingMouseAt(HWND dialog, int x, int y);

// Messages wait in the queue, so that the program need not be woken.
bool messagesWaiting();

// The program's class and icon, which a backend gives its windows.
struct ProgramIdentity {
    std::string windowClass;
    const unsigned char* iconPng = nullptr;
    std::size_t iconSize = 0;
};
const ProgramIdentity& programIdentity();

// Input the backend turns into messages is handed over with the calls of
// platform/input.h (mouse, wheel, keys, paint requests).

// Runs the program on the backend: its resources registered, WinMain, and
// the backend let go of. Returns WinMain's exit code, or 1, with the reason
// on standard error, when the program could not start.
int runProgram(Backend& backend);

// For tests and tools: another backend, or none (the headless core).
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
