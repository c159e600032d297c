/*
 * Keeps the in-memory tree of dialogs and controls and answers the Win32 window calls from it. One
 * registry owns every window, while parent, child and focus links are plain pointers that
 * destroyWindow must clear before the memory goes. The Win32 entry points take handles that may be
 * stale, so they test them with isWindow before reading through them; the core functions beneath
 * mostly expect a live window. Creation, focus and destruction change the registry, and the
 * backend is told of showing, focus and destruction.
 */
#include "platform/core/window.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/current_backend.h"
#include "platform/core/message_queue.h"
#include "platform/inspection.h"

namespace platform::core {
namespace {

// Sole owner of the windows, in creation order; focus is either null or one of them.
struct WindowRegistry {
    std::vector<std::unique_ptr<PlatformWindow>> windows;
    PlatformWindow* focus = nullptr;
};

WindowRegistry& registry()
{
    static WindowRegistry instance;
    return instance;
}

} // namespace

PlatformWindow* createWindow(WindowKind kind, WindowProcedure procedure, PlatformWindow* parent, int id,
                             std::string text, DWORD style, DWORD exStyle, RECT frame)
{
    auto window = std::make_unique<PlatformWindow>();
    window->kind = kind;
    window->procedure = procedure;
    window->id = id;
    window->text = std::move(text);
    window->style = style;
    window->exStyle = exStyle;
    window->frame = frame;
    window->parent = parent;
    window->visible = (style & WS_VISIBLE) != 0;
    // Needs the style set above. A WS_CHILD window with WS_BORDER and a 100 by 20 frame gets a 98
    // by 18 client area, so 1764 pixels; a frame smaller than its borders gives 0, not a negative
    // size.
    const int border = window->borderWidth();
    window->clientWidth = std::max(0, static_cast<int>(frame.right - frame.left) - 2 * border);
    window->clientHeight = std::max(0, static_cast<int>(frame.bottom - frame.top) - 2 * border);
    window->surface.assign(
        static_cast<std::size_t>(window->clientWidth) * static_cast<std::size_t>(window->clientHeight),
        DIALOG_BACKGROUND);
    // Taken before the move below, which leaves the unique_ptr empty.
    PlatformWindow* raw = window.get();
    if (parent != nullptr) {
        parent->children.push_back(raw);
    }
    registry().windows.push_back(std::move(window));
    return raw;
}

// Compares addresses without dereferencing, so a pointer to a freed window can be asked about.
bool isWindow(const PlatformWindow* window)
{
    if (window == nullptr) {
        return false;
    }
    const auto& windows = registry().windows;
    return std::any_of(windows.begin(), windows.end(),
                       [window](const auto& owned) { return owned.get() == window; });
}

void destroyWindow(PlatformWindow* window)
{
    // Children go first, as on Win32.
    while (!window->children.empty()) {
        // The call removes the child from this list, which is what ends the loop.
        destroyWindow(window->children.back());
    }
    // The window is still registered and linked here, so the backend can look it up while it lets
    // go of its own state.
    backend().windowDestroyed(window);
    if (window->parent != nullptr) {
        auto& siblings = window->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    WindowRegistry& reg = registry();
    if (reg.focus == window) {
        reg.focus = nullptr;
    }
    forgetWindow(window);
    auto& windows = reg.windows;
    // Frees the window; the pointer must not be used after this.
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [window](const auto& owned) { return owned.get() == window; }),
                  windows.end());
}

void destroyAllWindows()
{
    WindowRegistry& reg = registry();
    // Each pass removes a whole tree, children included, so the front is read afresh and no
    // iterator is kept.
    while (!reg.windows.empty()) {
        PlatformWindow* top = reg.windows.front().get();
        while (top->parent != nullptr) {
            top = top->parent;
        }
        destroyWindow(top);
    }
}

std::size_t windowCount()
{
    return registry().windows.size();
}

PlatformWindow* focusedWindow()
{
    return registry().focus;
}

void setFocusedWindow(PlatformWindow* window)
{
    WindowRegistry& reg = registry();
    // Setting the same focus again stops here, so a backend that reports focus back does not set
    // off another round.
    if (reg.focus == window) {
        return;
    }
    reg.focus = window;
    backend().focusChanged(window);
}

// Runs the procedure at once, past the queue. The window is not checked, so callers do that first.
LRESULT sendMessage(PlatformWindow* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return window->procedure != nullptr ? window->procedure(window, message, wParam, lParam) : 0;
}

PlatformWindow* controlTakingMouseAt(PlatformWindow* dialog, int x, int y)
{
    for (PlatformWindow* child : dialog->children) {
        const RECT& f = child->frame;
        // Right and bottom edges are outside: a frame from 10 to 60 takes x 10 through 59. Where
        // controls overlap, the one created first wins.
        if (child->takesMouse() && x >= f.left && x < f.right && y >= f.top && y < f.bottom) {
            return child;
        }
    }
    return nullptr;
}

} // namespace platform::core

HWND platform::controlTakingMouseAt(HWND dialog, int x, int y)
{
    if (!core::isWindow(dialog)) {
        return nullptr;
    }
    return core::controlTakingMouseAt(dialog, x, y);
}

platform::WindowView platform::viewOf(HWND window)
{
    WindowView view;
    if (!core::isWindow(window)) {
        return view;
    }
    view.kind = window->kind;
    view.id = window->id;
    view.text = window->text;
    view.frame = window->frame;
    view.clientWidth = window->clientWidth;
    view.clientHeight = window->clientHeight;
    view.borderWidth = window->borderWidth();
    view.visible = window->visible;
    view.alignment = window->textAlignment();
    view.isBlackFrame = window->isBlackFrame();
    view.parent = window->parent;
    view.children = window->children;
    // Borrowed, not copied: the pointer is good only while the window lives.
    view.pixels = &window->surface;
    return view;
}

std::size_t platform::liveWindowCount()
{
    return core::windowCount();
}

BOOL WINAPI DestroyWindow(HWND window)
{
    if (!platform::core::isWindow(window)) {
        return FALSE;
    }
    platform::core::destroyWindow(window);
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND window, int command)
{
    if (!platform::core::isWindow(window)) {
        return FALSE;
    }
    const bool wasVisible = window->visible;
    // Any command but SW_HIDE counts as showing; the result tells the visibility from before the
    // call.
    window->visible = command != SW_HIDE;
    if (window->visible) {
        platform::core::backend().windowShown(window);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI GetClientRect(HWND window, LPRECT rect)
{
    if (!platform::core::isWindow(window) || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{0, 0, window->clientWidth, window->clientHeight};
    return TRUE;
}

// Top-level windows stand at the screen's origin in the core; a child's client
// area is offset by its frame and border within its parent's.
BOOL WINAPI ScreenToClient(HWND window, POINT* point)
{
    if (!platform::core::isWindow(window) || point == nullptr) {
        return FALSE;
    }
    // Stops at the top-level window, whose frame is not subtracted. For a bordered child of a
    // dialog, framed at (20, 30), the point (25, 40) becomes (4, 9).
    for (const PlatformWindow* w = window; w->parent != nullptr; w = w->parent) {
        point->x -= w->frame.left + w->borderWidth();
        point->y -= w->frame.top + w->borderWidth();
    }
    return TRUE;
}

HWND WINAPI GetDlgItem(HWND dialog, int id)
{
    if (!platform::core::isWindow(dialog)) {
        return nullptr;
    }
    // Looks at direct children only; of equal ids, the first created is found.
    for (PlatformWindow* child : dialog->children) {
        if (child->id == id) {
            return child;
        }
    }
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND control)
{
    return platform::core::isWindow(control) ? control->id : 0;
}

HWND WINAPI GetFocus()
{
    return platform::core::focusedWindow();
}

HWND WINAPI SetFocus(HWND window)
{
    PlatformWindow* previous = platform::core::focusedWindow();
    if (window != nullptr && !platform::core::isWindow(window)) {
        return nullptr;
    }
    // Null is let through and clears the focus.
    platform::core::setFocusedWindow(window);
    return previous;
}
