/*
 * Turns a class name into a kind of control, and that kind into the window procedure that gives it
 * its behaviour. CreateWindowExA runs both steps and hands the result to createWindow, as the
 * dialog manager does for the controls of its templates. The button procedure remembers a press in
 * the window's own pressed flag, and a completed press ends in click, which tells the parent
 * through WM_COMMAND. Edit boxes only take the focus here, and statics ignore what they are sent.
 */
#include "platform/core/controls.h"

#include <cctype>

#include "platform/core/current_backend.h"

namespace platform::core {
namespace {

bool insideClient(const PlatformWindow* window, LPARAM point)
{
    // Each half is read as a signed 16-bit number, so a release just left of the button, x = -1
    // packed as 0xFFFF, comes back as -1 and counts as outside.
    const int x = static_cast<short>(LOWORD(point));
    const int y = static_cast<short>(HIWORD(point));
    return x >= 0 && y >= 0 && x < window->clientWidth && y < window->clientHeight;
}

// A push button fires when it is released over itself.
LRESULT buttonProcedure(PlatformWindow* button, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        button->pressed = true;
        setFocusedWindow(button);
        break;
    case WM_LBUTTONUP:
        // A release counts only after a press on this button. The flag is cleared before click,
        // because the parent's handler may destroy the button.
        if (button->pressed) {
            button->pressed = false;
            if (insideClient(button, lParam)) {
                click(button);
            }
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            button->pressed = true;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE && button->pressed) {
            button->pressed = false;
            click(button);
        }
        break;
    case BM_CLICK:
        click(button);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT editProcedure(PlatformWindow* edit, UINT message, WPARAM, LPARAM)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        setFocusedWindow(edit);
    }
    return 0;
}

LRESULT staticProcedure(PlatformWindow*, UINT, WPARAM, LPARAM)
{
    return 0;
}

} // namespace

WindowKind kindOfClass(const std::string& className)
{
    std::string lower;
    for (char c : className) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "button") {
        return WindowKind::Button;
    }
    if (lower == "edit") {
        return WindowKind::Edit;
    }
    // An unknown or empty class name is reported but still gets a window.
    if (lower != "static") {
        reportUnsupported(("the window class " + className + " (shown as a static)").c_str());
    }
    return WindowKind::Static;
}

WindowProcedure controlProcedure(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Button:
        return buttonProcedure;
    case WindowKind::Edit:
        return editProcedure;
    case WindowKind::Dialog:
    case WindowKind::Static:
        break;
    }
    return staticProcedure;
}

void click(PlatformWindow* button)
{
    // Without a parent there is nobody to notify, and the click is dropped.
    if (button->parent != nullptr) {
        sendMessage(button->parent, WM_COMMAND, MAKEWPARAM(button->id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(button));
    }
}

} // namespace platform::core

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU, HINSTANCE, LPVOID)
{
    using namespace platform::core;
    if (parent != nullptr && !isWindow(parent)) {
        return nullptr;
    }
    const WindowKind kind = kindOfClass(className != nullptr ? className : "");
    return createWindow(kind, controlProcedure(kind), parent, 0, windowName != nullptr ? windowName : "", style,
                        exStyle, RECT{x, y, x + width, y + height});
}
