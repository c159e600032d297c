// Input as a window system would deliver it to the headless core: routed to
// the control under the pointer or holding the capture, turned into the
// messages Win32 makes (double-clicks, coalesced moves) and queued.
#include <windows.h>

#include <cstdlib>

#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/input.h"
#include "platform/inspection.h"

namespace platform::core {
namespace {

// A second press of the same button within this time and distance of the
// first is a double-click, as Win32's defaults have it.
constexpr std::uint32_t DOUBLE_CLICK_MS = 500;
constexpr int DOUBLE_CLICK_SLOP = 2;

struct MouseTarget {
    PlatformWindow* window;
    int x;
    int y;
};

// Where a mouse event at a dialog client point goes: to the window holding the
// capture, to a control that takes the mouse, or to the dialog itself; null
// outside the client area without capture, where Win32 sends nothing.
bool routeMouse(PlatformWindow* dialog, int x, int y, MouseTarget& target)
{
    PlatformWindow* window = inputMemory().capture;
    if (window == nullptr) {
        if (x < 0 || y < 0 || x >= dialog->clientWidth || y >= dialog->clientHeight) {
            return false;
        }
        window = controlTakingMouseAt(dialog, x, y);
        if (window == nullptr) {
            window = dialog;
        }
    }
    target.window = window;
    target.x = x;
    target.y = y;
    if (window != dialog) {
        target.x = x - window->frame.left - window->borderWidth();
        target.y = y - window->frame.top - window->borderWidth();
    }
    return true;
}

LPARAM pointParam(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

WPARAM buttonFlag(MouseButton button)
{
    switch (button) {
    case MouseButton::Left:
        return MK_LBUTTON;
    case MouseButton::Right:
        return MK_RBUTTON;
    case MouseButton::Middle:
        return MK_MBUTTON;
    }
    return 0;
}

UINT buttonMessage(MouseButton button, bool pressed, bool doubleClick)
{
    UINT down = WM_LBUTTONDOWN;
    if (button == MouseButton::Right) {
        down = WM_RBUTTONDOWN;
    } else if (button == MouseButton::Middle) {
        down = WM_MBUTTONDOWN;
    }
    if (!pressed) {
        return down + 1;
    }
    return doubleClick ? down + 2 : down;
}

bool isDoubleClick(const LastPress& last, MouseButton button, PlatformWindow* window, int x, int y,
                   std::uint32_t timeMs)
{
    return last.valid && last.button == button && last.window == window
        && timeMs - last.timeMs <= DOUBLE_CLICK_MS && std::abs(x - last.x) <= DOUBLE_CLICK_SLOP
        && std::abs(y - last.y) <= DOUBLE_CLICK_SLOP;
}

} // namespace
} // namespace platform::core

namespace platform {

using namespace core;

void injectMouseMove(HWND dialog, int x, int y)
{
    if (!isWindow(dialog)) {
        return;
    }
    InputMemory& s = inputMemory();
    // A move to where the pointer already was is no move.
    if (s.haveLastMove && s.lastMoveDialog == dialog && s.lastMoveX == x && s.lastMoveY == y) {
        return;
    }
    s.haveLastMove = true;
    s.lastMoveDialog = dialog;
    s.lastMoveX = x;
    s.lastMoveY = y;
    MouseTarget target{};
    if (!routeMouse(dialog, x, y, target)) {
        return;
    }
    const LPARAM where = pointParam(target.x, target.y);
    // A newer position replaces a move still waiting, so a fast mouse never
    // builds up a backlog.
    QueuedMessage* last = lastQueued();
    if (last != nullptr && last->msg.message == WM_MOUSEMOVE && last->msg.hwnd == target.window) {
        last->msg.lParam = where;
        last->msg.wParam = s.buttonsDown;
        return;
    }
    post(target.window, WM_MOUSEMOVE, s.buttonsDown, where);
}

void injectMouseButton(HWND dialog, MouseButton button, bool pressed, int x, int y,
                                 std::uint32_t timeMs)
{
    if (!isWindow(dialog)) {
        return;
    }
    InputMemory& s = inputMemory();
    MouseTarget target{};
    if (!routeMouse(dialog, x, y, target)) {
        return;
    }
    bool doubleClick = false;
    if (pressed) {
        doubleClick = isDoubleClick(s.lastPress, button, target.window, x, y, timeMs);
        // A third press is a plain press again.
        s.lastPress = doubleClick ? LastPress{}
                                  : LastPress{true, button, target.window, x, y, timeMs};
        s.buttonsDown |= buttonFlag(button);
    } else {
        s.buttonsDown &= ~buttonFlag(button);
    }
    // A left press on a button captures the mouse until the release.
    if (button == MouseButton::Left) {
        if (pressed && target.window->kind == WindowKind::Button) {
            s.capture = target.window;
        } else if (!pressed) {
            s.capture = nullptr;
        }
    }
    post(target.window, buttonMessage(button, pressed, doubleClick), s.buttonsDown,
               pointParam(target.x, target.y));
}

void injectMouseWheel(HWND dialog, int x, int y, int delta)
{
    if (!isWindow(dialog)) {
        return;
    }
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(inputMemory().buttonsDown),
                                     static_cast<WORD>(static_cast<short>(delta)));
    post(dialog, WM_MOUSEWHEEL, wParam, pointParam(x, y));
}

void injectKey(HWND dialog, UINT virtualKey, bool pressed, bool shiftDown)
{
    if (!isWindow(dialog)) {
        return;
    }
    InputMemory& s = inputMemory();
    s.shiftDown = shiftDown;
    PlatformWindow* focus = focusedWindow();
    PlatformWindow* target = isWindow(focus) ? focus : dialog;
    post(target, pressed ? WM_KEYDOWN : WM_KEYUP, virtualKey, 0);
}

void injectPaint(HWND window)
{
    if (!isWindow(window)) {
        return;
    }
    if (!isQueued(window, WM_PAINT)) {
        post(window, WM_PAINT, 0, 0);
    }
}

} // namespace platform
