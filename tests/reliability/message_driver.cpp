#include "tests/reliability/message_driver.h"

#include "app/globals.h"
#include "app/resource_ids.h"
#include "platform/input.h"

namespace reliability {
namespace {

constexpr int DIALOG_WIDTH = 687;
constexpr int DIALOG_HEIGHT = 514;

// The buttons and the picture by name; the edit boxes by their numbers, which
// nothing of the program names.
const int CONTROL_IDS[] = {IDC_QUIT, IDC_NEW_OBSTACLES, IDC_CLEAR, IDC_PICTURE, 1002, 1004, 1003, 1005, 1006};
const UINT KEYS[] = {VK_TAB, VK_RETURN, VK_SPACE, VK_ESCAPE, 'A', '7', VK_SHIFT};

} // namespace

MessageDriver::MessageDriver(ByteSource& bytes, int inputs, bool quitAllowed)
    : bytes(bytes), inputs(inputs), quitAllowed(quitAllowed)
{
}

bool MessageDriver::waitForInput()
{
    if (quitting) {
        // Quit was asked for; nothing else comes until the loop ends.
        PostMessageA(GetDlgItem(g_hDlg, IDCANCEL), BM_CLICK, 0, 0);
        return true;
    }
    if ((inputs >= 0 && given >= inputs) || (inputs < 0 && bytes.exhausted())) {
        quitting = true;
        PostMessageA(GetDlgItem(g_hDlg, IDCANCEL), BM_CLICK, 0, 0);
        return true;
    }
    giveInput();
    ++given;
    if (afterInput) {
        afterInput(given);
    }
    return true;
}

void MessageDriver::giveInput()
{
    HWND dialog = g_hDlg;
    const std::uint8_t kind = bytes.next();
    // Mostly points on the dialog, sometimes anywhere a 16-bit position reaches.
    const bool wild = bytes.next() % 16 == 0;
    const int x = wild ? bytes.next16() : bytes.next16() % (DIALOG_WIDTH + 40) - 20;
    const int y = wild ? bytes.next16() : bytes.next16() % (DIALOG_HEIGHT + 40) - 20;
    clock += bytes.next() * 4u;
    const auto button = static_cast<platform::MouseButton>(bytes.next() % 3);
    switch (kind % 16) {
    case 0:
    case 1:
    case 2:
        platform::injectMouseMove(dialog, x, y);
        break;
    case 3:
    case 4:
        platform::injectMouseButton(dialog, button, true, x, y, clock);
        break;
    case 5:
    case 6:
        platform::injectMouseButton(dialog, button, false, x, y, clock);
        break;
    case 7:
        platform::injectMouseWheel(dialog, x, y, static_cast<std::int16_t>(bytes.next16()));
        break;
    case 8: {
        // Any mouse message straight into the queue, with any position.
        const UINT message = WM_MOUSEFIRST + bytes.next() % (WM_MOUSELAST - WM_MOUSEFIRST + 1);
        PostMessageA(dialog, message, bytes.next(), static_cast<LPARAM>(bytes.next16()) | (static_cast<LPARAM>(bytes.next16()) << 16));
        break;
    }
    case 9:
        PostMessageA(GetDlgItem(dialog, IDC_NEW_OBSTACLES), BM_CLICK, 0, 0);
        break;
    case 10:
        PostMessageA(GetDlgItem(dialog, IDC_CLEAR), BM_CLICK, 0, 0);
        break;
    case 11: {
        const UINT key = KEYS[bytes.next() % (sizeof KEYS / sizeof KEYS[0])];
        if (!quitAllowed && (key == VK_ESCAPE || key == VK_RETURN || key == VK_SPACE)) {
            // Keep the focus off Quit before pressing what could press it.
            SetFocus(GetDlgItem(dialog, 1002));
        }
        if (quitAllowed || key != VK_ESCAPE) {
            const bool shift = bytes.next() % 2 == 0;
            platform::injectKey(dialog, key, true, shift);
            platform::injectKey(dialog, key, false, shift);
        }
        break;
    }
    case 12:
        platform::injectPaint(dialog);
        break;
    case 13: {
        // A command for any control, or for no control at all.
        const int id = bytes.next() % 2 == 0 ? CONTROL_IDS[bytes.next() % 9] : bytes.next16();
        if (quitAllowed || id != IDCANCEL) {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, bytes.next()), 0);
        }
        break;
    }
    case 14:
        if (quitAllowed) {
            PostMessageA(dialog, WM_CLOSE, 0, 0);
        } else {
            PostMessageA(dialog, WM_NULL, 0, 0);
        }
        break;
    default: {
        // A message the dialog has no use for. Quit and initialisation are
        // the program's own doing, never input.
        const UINT message = bytes.next16();
        if (message != WM_QUIT && message != WM_INITDIALOG) {
            PostMessageA(bytes.next() % 2 == 0 ? dialog : nullptr, message, bytes.next(), bytes.next());
        }
        break;
    }
    }
}

int runProgram(MessageDriver& driver)
{
    platform::setBackend(&driver);
    char noArguments[] = "";
    const int code = WinMain(GetModuleHandleA(nullptr), nullptr, noArguments, SW_SHOW);
    platform::setBackend(nullptr);
    return code;
}

} // namespace reliability
