// What the Linux layer offers beyond the Win32 subset: the resources of the
// program, the choice of backend, input as a window system would deliver it,
// and the inspection that tests and tools need.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixel_image.h"

namespace platform {

// The program's resource script (the text of its .rc file). The dialog
// templates in it are what CreateDialogParamA builds dialogs from.
// Throws std::runtime_error naming the line when the script cannot be read.
void registerResourceScript(std::string_view script);

// Puts one control of a dialog template at a pixel rectangle (its frame, in
// the dialog's client coordinates) instead of where its dialog units fall.
void placeControl(int dialogId, int controlId, RECT frame);

// The program's own resources; defined by the program, called before WinMain.
void registerApplicationResources();

// The window system under the core. Without one the core is headless: it
// keeps every window and image in memory and asks the idle hook for input.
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

// Input in dialog client coordinates, routed and turned into messages as
// Win32 does (the dialog stands at the screen's origin, so the wheel's screen
// coordinates are its client coordinates): hit-testing of the controls, mouse capture by a pressed button,
// double-clicks, coalesced movement, keyboard navigation of the dialog.
enum class MouseButton { Left, Right, Middle };
void injectMouseMove(HWND dialog, int x, int y);
void injectMouseButton(HWND dialog, MouseButton button, bool pressed, int x, int y,
                       std::uint32_t timeMs);
void injectMouseWheel(HWND dialog, int x, int y, int delta);
void injectKey(HWND dialog, UINT virtualKey, bool pressed, bool shiftDown);
// The window system showed part of a window again: WM_PAINT is queued for it,
// once however often this is called before it is handled.
void injectPaint(HWND window);

// The control that takes the mouse at a point of the dialog's client area
// (a button or an edit box), or null when the dialog itself gets it.
HWND controlTakingMouseAt(HWND dialog, int x, int y);

// The last image presented on a window's client area.
using Image = PixelImage;
Image presentedImage(HWND window);

// Counts of live objects, so that tests can see what leaks.
std::size_t liveWindowCount();
std::size_t liveDeviceContextCount();
std::size_t liveGdiObjectCount();
std::size_t queuedMessageCount();

// Destroys every window and empties the queue (the program's resources stay).
void resetWindowing();

} // namespace platform
