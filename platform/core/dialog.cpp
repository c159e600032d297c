// The dialog manager: dialogs made from the program's templates, the dialog's
// window procedure and its keyboard navigation.
#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/current_backend.h"
#include "platform/core/controls.h"
#include "platform/core/message_queue.h"
#include "platform/core/resource_script.h"
#include "platform/core/window.h"
#include "platform/inspection.h"
#include "platform/resources.h"

// Only the address of its one instance matters: GetModuleHandleA returns it as the program's
// module, and CreateDialogParamA accepts no other.
struct PlatformModule {
    int unused = 0;
};

namespace platform::core {
namespace {

// Dialog units become pixels with the base units of the sans face that stands
// for "MS Shell Dlg" at 8 points: 6 across, 13 down, rounded half up.
constexpr int BASE_UNIT_X = 6;
constexpr int BASE_UNIT_Y = 13;

// Four horizontal units make one base width, and adding 2, half the divisor, does the rounding: 7
// units give (42 + 2) / 4 = 11 pixels for an exact 10.5.
int dialogUnitsToPixelsX(int units)
{
    return (units * BASE_UNIT_X + 2) / 4;
}

// Eight vertical units make one base height: 14 units give (182 + 4) / 8 = 23 pixels for an exact
// 22.75.
int dialogUnitsToPixelsY(int units)
{
    return (units * BASE_UNIT_Y + 4) / 8;
}

struct Resources {
    std::map<int, DialogTemplate> dialogs;
    // Frames in pixels that replace a template's own, keyed by dialog id and then control id.
    std::map<std::pair<int, int>, RECT> placements;
    ProgramIdentity identity;
};

// Built on first use, so a registration works however early in the program's start it runs.
Resources& resources()
{
    static Resources instance;
    return instance;
}

PlatformModule theModule;

RECT controlFrame(int dialogId, const ControlTemplate& control)
{
    // A registered placement wins and is used without conversion. It is looked up while the dialog
    // is being created, so placeControl has to come before that and does not move existing
    // controls.
    const auto placed = resources().placements.find({dialogId, control.id});
    if (placed != resources().placements.end()) {
        return placed->second;
    }
    const int left = dialogUnitsToPixelsX(control.x);
    const int top = dialogUnitsToPixelsY(control.y);
    return RECT{left, top, left + dialogUnitsToPixelsX(control.width),
                top + dialogUnitsToPixelsY(control.height)};
}

LRESULT dialogProcedure(PlatformWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // dialogProc is still null while createWindow runs, since CreateDialogParamA sets it
    // afterwards; a message arriving then counts as unhandled.
    const INT_PTR handled =
        dialog->dialogProc != nullptr ? dialog->dialogProc(dialog, message, wParam, lParam) : FALSE;
    // The close box asks the dialog to cancel.
    if (handled == FALSE && message == WM_CLOSE && isWindow(dialog)) {
        sendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    return handled;
}

// Climbs the chain of parents, so the dialog itself belongs, as does a control at any depth; null
// does not.
bool belongsTo(const PlatformWindow* window, const PlatformWindow* dialog)
{
    for (; window != nullptr; window = window->parent) {
        if (window == dialog) {
            return true;
        }
    }
    return false;
}

void moveFocus(PlatformWindow* dialog, bool backwards)
{
    std::vector<PlatformWindow*> stops;
    for (PlatformWindow* child : dialog->children) {
        if (child->isTabStop()) {
            stops.push_back(child);
        }
    }
    if (stops.empty()) {
        return;
    }
    const int count = static_cast<int>(stops.size());
    int index = -1;
    for (int i = 0; i < count; ++i) {
        // index stays -1 when the focus is on no tab stop of this dialog.
        if (stops[static_cast<std::size_t>(i)] == focusedWindow()) {
            index = i;
        }
    }
    int next = 0;
    // With no current stop, Tab enters at the first one and Shift+Tab at the last.
    if (index < 0) {
        next = backwards ? count - 1 : 0;
    } else {
        // Adding count - 1 steps back by one without a negative remainder: of 3 stops, going back
        // from 0 gives (0 + 2) % 3 = 2.
        next = (index + (backwards ? count - 1 : 1)) % count;
    }
    setFocusedWindow(stops[static_cast<std::size_t>(next)]);
}

void handleDialogKey(PlatformWindow* dialog, WPARAM key, const MSG* msg)
{
    PlatformWindow* focus = focusedWindow();
    switch (key) {
    case VK_TAB:
        moveFocus(dialog, shiftWasDown());
        break;
    case VK_ESCAPE:
        sendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        break;
    case VK_RETURN:
        // No push button is the default: Enter presses the focused button, or
        // else asks for IDOK.
        if (focus != nullptr && focus->kind == WindowKind::Button && belongsTo(focus, dialog)) {
            click(focus);
        } else {
            sendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
        break;
    default:
        // Other keys go on to the window's own procedure, which is how the space bar reaches a
        // button.
        DispatchMessageA(msg);
        break;
    }
}

} // namespace

} // namespace platform::core

void platform::registerResourceScript(std::string_view script)
{
    auto parsed = core::parseResourceScript(script);
    for (auto& [id, dialog] : parsed) {
        // A later script replaces a dialog already registered under the same id.
        core::resources().dialogs[id] = std::move(dialog);
    }
}

void platform::placeControl(int dialogId, int controlId, RECT frame)
{
    core::resources().placements[{dialogId, controlId}] = frame;
}

void platform::registerProgramIdentity(ProgramIdentity identity)
{
    core::resources().identity = std::move(identity);
}

const platform::ProgramIdentity& platform::programIdentity()
{
    return core::resources().identity;
}

void platform::resetWindowing()
{
    // Windows go first, so that messages queued during their destruction are cleared too.
    // Registered templates, placements and the identity stay.
    core::destroyAllWindows();
    core::clearQueue();
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName)
{
    if (moduleName != nullptr) {
        platform::core::reportUnsupported("GetModuleHandleA of a named module");
        return nullptr;
    }
    return &platform::core::theModule;
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent,
                               DLGPROC dialogProc, LPARAM initParam)
{
    using namespace platform::core;
    // A numbered template travels as a small integer in the pointer itself; a value above 0xFFFF
    // would be a real string, which is refused.
    const auto name = reinterpret_cast<ULONG_PTR>(templateName);
    if (instance != &theModule || name > 0xFFFF) {
        reportUnsupported("dialog templates other than numbered ones of the program");
        return nullptr;
    }
    const auto found = resources().dialogs.find(static_cast<int>(name));
    if (found == resources().dialogs.end()) {
        return nullptr;
    }
    const DialogTemplate& dialogTemplate = found->second;
    const RECT client{0, 0, dialogUnitsToPixelsX(dialogTemplate.width),
                      dialogUnitsToPixelsY(dialogTemplate.height)};
    // The dialog becomes visible only at ShowWindow, unless its style says so.
    PlatformWindow* dialog = createWindow(WindowKind::Dialog, dialogProcedure, parent, 0, dialogTemplate.caption,
                                          dialogTemplate.style & ~WS_VISIBLE, dialogTemplate.exStyle, client);
    dialog->dialogProc = dialogProc;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        const WindowKind kind = kindOfClass(control.className);
        createWindow(kind, controlProcedure(kind), dialog, control.id, control.text, control.style,
                     control.exStyle, controlFrame(dialogTemplate.id, control));
    }
    backend().dialogCreated(dialog);

    PlatformWindow* firstStop = nullptr;
    for (PlatformWindow* child : dialog->children) {
        if (firstStop == nullptr && child->isTabStop()) {
            firstStop = child;
        }
    }
    // The dialog procedure is told which control would get the focus. A nonzero answer leaves
    // setting it to this function; FALSE means the focus is left as it is.
    const INT_PTR setFocusToFirst =
        sendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstStop), initParam);
    // The handler may have destroyed the dialog, and the caller must not receive a dead handle.
    if (!isWindow(dialog)) {
        return nullptr;
    }
    if (setFocusToFirst != FALSE && firstStop != nullptr) {
        setFocusedWindow(firstStop);
    }
    if ((dialogTemplate.style & WS_VISIBLE) != 0) {
        ShowWindow(dialog, SW_SHOW);
    }
    return dialog;
}

BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg)
{
    using namespace platform::core;
    // FALSE leaves the message to the caller. TRUE means that it has been dealt with here,
    // dispatching included, so the caller must not dispatch it again.
    if (msg == nullptr || !isWindow(dialog) || !isWindow(msg->hwnd) || !belongsTo(msg->hwnd, dialog)) {
        return FALSE;
    }
    if (msg->message == WM_KEYDOWN) {
        handleDialogKey(dialog, msg->wParam, msg);
    } else {
        DispatchMessageA(msg);
    }
    return TRUE;
}
