// Input as a window system delivers it to the Linux layer's core, in dialog
// client coordinates, routed and turned into messages as Win32 does (the
// dialog stands at the screen's origin, so the wheel's screen coordinates are
// its client coordinates): hit-testing of the controls, mouse capture by a
// pressed button, double-clicks, coalesced movement, keyboard navigation of
// the dialog.
#pragma once

#include <cstdint>

#include <windows.h>

namespace platform {

enum class MouseButton { Left, Right, Middle };
void injectMouseMove(HWND dialog, int x, int y);
void injectMouseButton(HWND dialog, MouseButton button, bool pressed, int x, int y,
                       std::uint32_t timeMs);
void injectMouseWheel(HWND dialog, int x, int y, int delta);
void injectKey(HWND dialog, UINT virtualKey, bool pressed, bool shiftDown);
// The window system showed part of a window again: WM_PAINT is queued for it,
// once however often this is called before it is handled.
void injectPaint(HWND window);

} // namespace platform
