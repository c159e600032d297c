// The windows of the headless core: a dialog and its controls, in memory,
// each with the procedure that its messages are sent to.
#pragma once

#include <windows.h>

#include "platform/backend.h"

#include <cstddef>
#include <string>
#include <vector>

using WindowProcedure = LRESULT (*)(PlatformWindow* window, UINT message, WPARAM wParam, LPARAM lParam);

struct PlatformWindow {
    WindowKind kind = WindowKind::Static;
    int id = 0;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    // The frame in the parent's client coordinates (a top-level window's in
    // screen coordinates); the client area lies inside the border.
    RECT frame{};
    int clientWidth = 0;
    int clientHeight = 0;
    PlatformWindow* parent = nullptr;
    // In creation order, which is the template's order and the tab order.
    std::vector<PlatformWindow*> children;
    WindowProcedure procedure = nullptr;
    DLGPROC dialogProc = nullptr;
    bool visible = false;
    // A button held down by the mouse or the space bar.
    bool pressed = false;
    // The client area's pixels as last drawn, row by row from the top.
    std::vector<COLORREF> surface;

    // A child's border takes one pixel on every side; a top-level window's
    // frame belongs to the window system and its client area is its whole size.
    int borderWidth() const
    {
        return (style & WS_CHILD) != 0 && (style & WS_BORDER) != 0 ? 1 : 0;
    }
    bool takesMouse() const
    {
        return visible && (kind == WindowKind::Button || kind == WindowKind::Edit);
    }
    bool isTabStop() const { return visible && (style & WS_TABSTOP) != 0; }
    // A static control that is a black frame, not text: the program's picture.
    bool isBlackFrame() const { return kind == WindowKind::Static && (style & SS_TYPEMASK) == SS_BLACKFRAME; }
    // A static control's text is centred by its style, else set to the right
    // by its extended style, else to the left.
    TextAlignment textAlignment() const
    {
        if ((style & SS_TYPEMASK) == SS_CENTER) {
            return TextAlignment::Center;
        }
        return (exStyle & WS_EX_RIGHT) != 0 ? TextAlignment::Right : TextAlignment::Left;
    }
};

namespace platform::core {

// The dialog background, light grey.
constexpr COLORREF DIALOG_BACKGROUND = RGB(240, 240, 240);

PlatformWindow* createWindow(WindowKind kind, WindowProcedure procedure, PlatformWindow* parent, int id,
                             std::string text, DWORD style, DWORD exStyle, RECT frame);
// Destroys its children first, as on Win32, and drops the window's messages.
void destroyWindow(PlatformWindow* window);
bool isWindow(const PlatformWindow* window);
void destroyAllWindows();
std::size_t windowCount();

// Calls the window's procedure; 0 when it has none.
LRESULT sendMessage(PlatformWindow* window, UINT message, WPARAM wParam, LPARAM lParam);

// Focus within the thread's windows.
PlatformWindow* focusedWindow();
void setFocusedWindow(PlatformWindow* window);

// The control of a dialog that takes the mouse at a client point.
PlatformWindow* controlTakingMouseAt(PlatformWindow* dialog, int x, int y);

} // namespace platform::core
