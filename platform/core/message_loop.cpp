// The message loop's calls: posting, taking, dispatching and sending
// messages, and the quit message.
#include <windows.h>

#include "platform/core/current_backend.h"
#include "platform/core/message_queue.h"
#include "platform/core/window.h"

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
    platform::core::postQuit(exitCode);
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax)
{
    using namespace platform::core;
    if (msg == nullptr) {
        return -1;
    }
    if (window != nullptr || filterMin != 0 || filterMax != 0) {
        reportUnsupported("message filters in GetMessageA");
    }
    for (;;) {
        QueuedMessage next{};
        if (takeNext(next)) {
            *msg = next.msg;
            // A posted WM_QUIT ends the loop as PostQuitMessage's does.
            return next.msg.message == WM_QUIT ? FALSE : TRUE;
        }
        int exitCode = 0;
        if (takeQuit(exitCode)) {
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, 0, POINT{0, 0}};
            return FALSE;
        }
        if (!backend().waitForInput()) {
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
