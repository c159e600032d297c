#include "platform/core/message_queue.h"

#include <cstdlib>
#include <deque>

#include "platform/core/window.h"
#include "platform/host.h"

namespace platform::core {
namespace {

struct QueuedMessage {
    MSG msg;
    bool shiftDown;
};

// A second press of the same button within this time and distance of the
// first is a double-click, as Win32's defaults have it.
constexpr std::uint32_t DOUBLE_CLICK_MS = 500;
constexpr int DOUBLE_CLICK_SLOP = 2;

struct LastPress {
    bool valid = false;
    MouseButton button = MouseButton::Left;
    PlatformWindow* window = nullptr;
    int x = 0;
    int y = 0;
    std::uint32_t timeMs = 0;
};

struct QueueState {
    std::deque<QueuedMessage> messages;
    bool quitPosted = false;
    int quitCode = 0;
    bool shiftDown = false;
    bool shiftOfCurrent = false;
    IdleHook idleHook;
    PlatformWindow* capture = nullptr;
    LastPress lastPress;
    bool haveLastMove = false;
    PlatformWindow* lastMoveDialog = nullptr;
    int lastMoveX = 0;
    int lastMoveY = 0;
    WPARAM buttonsDown = 0;
};

QueueState& state()
{
    static QueueState instance;
    return instance;
}

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    QueueState& s = state();
    s.messages.push_back(QueuedMessage{MSG{window, message, wParam, lParam, 0, POINT{0, 0}}, s.shiftDown});
}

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
    QueueState& s = state();
    PlatformWindow* window = s.capture;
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

void forgetWindow(PlatformWindow* window)
{
    QueueState& s = state();
    for (auto it = s.messages.begin(); it != s.messages.end();) {
        it = it->msg.hwnd == window ? s.messages.erase(it) : it + 1;
    }
    if (s.capture == window) {
        s.capture = nullptr;
    }
    if (s.lastPress.window == window) {
        s.lastPress.valid = false;
    }
    if (s.lastMoveDialog == window) {
        s.haveLastMove = false;
    }
}

bool runIdleHook()
{
    QueueState& s = state();
    if (!s.idleHook) {
        return false;
    }
    // The hook may replace itself; call a copy.
    IdleHook hook = s.idleHook;
    return hook();
}

bool shiftWasDown()
{
    return state().shiftOfCurrent;
}

void clearQueue()
{
    QueueState& s = state();
    IdleHook hook = std::move(s.idleHook);
    s = QueueState{};
    s.idleHook = std::move(hook);
}

} // namespace platform::core

using platform::core::state;

void platform::setIdleHook(IdleHook hook)
{
    state().idleHook = std::move(hook);
}

std::size_t platform::queuedMessageCount()
{
    return state().messages.size();
}

void platform::injectMouseMove(HWND dialog, int x, int y)
{
    if (!core::isWindow(dialog)) {
        return;
    }
    auto& s = state();
    // A move to where the pointer already was is no move.
    if (s.haveLastMove && s.lastMoveDialog == dialog && s.lastMoveX == x && s.lastMoveY == y) {
        return;
    }
    s.haveLastMove = true;
    s.lastMoveDialog = dialog;
    s.lastMoveX = x;
    s.lastMoveY = y;
    core::MouseTarget target{};
    if (!core::routeMouse(dialog, x, y, target)) {
        return;
    }
    const LPARAM where = core::pointParam(target.x, target.y);
    // A newer position replaces a move still waiting, so a fast mouse never
    // builds up a backlog.
    if (!s.messages.empty()) {
        MSG& last = s.messages.back().msg;
        if (last.message == WM_MOUSEMOVE && last.hwnd == target.window) {
            last.lParam = where;
            last.wParam = s.buttonsDown;
            return;
        }
    }
    core::post(target.window, WM_MOUSEMOVE, s.buttonsDown, where);
}

void platform::injectMouseButton(HWND dialog, MouseButton button, bool pressed, int x, int y,
                                 std::uint32_t timeMs)
{
    if (!core::isWindow(dialog)) {
        return;
    }
    auto& s = state();
    core::MouseTarget target{};
    if (!core::routeMouse(dialog, x, y, target)) {
        return;
    }
    bool doubleClick = false;
    if (pressed) {
        doubleClick = core::isDoubleClick(s.lastPress, button, target.window, x, y, timeMs);
        // A third press is a plain press again.
        s.lastPress = doubleClick ? core::LastPress{}
                                  : core::LastPress{true, button, target.window, x, y, timeMs};
        s.buttonsDown |= core::buttonFlag(button);
    } else {
        s.buttonsDown &= ~core::buttonFlag(button);
    }
    // A left press on a button captures the mouse until the release.
    if (button == MouseButton::Left) {
        if (pressed && target.window->kind == WindowKind::Button) {
            s.capture = target.window;
        } else if (!pressed) {
            s.capture = nullptr;
        }
    }
    core::post(target.window, core::buttonMessage(button, pressed, doubleClick), s.buttonsDown,
               core::pointParam(target.x, target.y));
}

void platform::injectMouseWheel(HWND dialog, int x, int y, int delta)
{
    if (!core::isWindow(dialog)) {
        return;
    }
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(state().buttonsDown),
                                     static_cast<WORD>(static_cast<short>(delta)));
    core::post(dialog, WM_MOUSEWHEEL, wParam, core::pointParam(x, y));
}

void platform::injectKey(HWND dialog, UINT virtualKey, bool pressed, bool shiftDown)
{
    if (!core::isWindow(dialog)) {
        return;
    }
    auto& s = state();
    s.shiftDown = shiftDown;
    PlatformWindow* focus = core::focusedWindow();
    PlatformWindow* target = core::isWindow(focus) ? focus : dialog;
    core::post(target, pressed ? WM_KEYDOWN : WM_KEYUP, virtualKey, 0);
}

void platform::injectPaint(HWND window)
{
    if (!core::isWindow(window)) {
        return;
    }
    for (const core::QueuedMessage& queued : state().messages) {
        if (queued.msg.message == WM_PAINT && queued.msg.hwnd == window) {
            return;
        }
    }
    core::post(window, WM_PAINT, 0, 0);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window != nullptr && !platform::core::isWindow(window)) {
        return FALSE;
    }
    platform::core::post(window, message, wParam, lParam);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode)
{
    auto& s = state();
    s.quitPosted = true;
    s.quitCode = exitCode;
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (msg == nullptr) {
        return -1;
    }
    if (window != nullptr || filterMin != 0 || filterMax != 0) {
        platform::core::reportUnsupported("message filters in GetMessageA");
    }
    auto& s = state();
    for (;;) {
        if (!s.messages.empty()) {
            const platform::core::QueuedMessage next = s.messages.front();
            s.messages.pop_front();
            *msg = next.msg;
            s.shiftOfCurrent = next.shiftDown;
            // A posted WM_QUIT ends the loop as PostQuitMessage's does.
            return next.msg.message == WM_QUIT ? FALSE : TRUE;
        }
        if (s.quitPosted) {
            s.quitPosted = false;
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, 0, POINT{0, 0}};
            return FALSE;
        }
        if (!platform::core::backend().waitForInput()) {
            return -1;
        }
    }
}

BOOL WINAPI TranslateMessage(const MSG*)
{
    // Character messages are not made from key messages here; the edit boxes
    // take their typing from the window system directly.
    return FALSE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg)
{
    if (msg == nullptr || !platform::core::isWindow(msg->hwnd)) {
        return 0;
    }
    return platform::core::sendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!platform::core::isWindow(window)) {
        return 0;
    }
    return platform::core::sendMessage(window, message, wParam, lParam);
}
