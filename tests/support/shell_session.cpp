/*
 * Installs the session as the platform's backend for its lifetime and runs WinMain directly from
 * run(). The platform then calls back: waitForInput runs one queued step a call, and
 * windowPresented keeps the frames of the picture control and ignores other windows.
 */
#include "tests/support/shell_session.h"

#include "app/globals.h"
#include "app/shell_layout.h"

namespace testing_support {

ShellSession::ShellSession()
{
    platform::setBackend(this);
}

ShellSession::~ShellSession()
{
    platform::setBackend(nullptr);
}

void ShellSession::then(std::function<void()> step)
{
    steps.push_back(std::move(step));
}

int ShellSession::run()
{
    char noArguments[] = "";
    return WinMain(GetModuleHandleA(nullptr), nullptr, noArguments, SW_SHOW);
}

void ShellSession::windowPresented(HWND window)
{
    if (window == g_hPicture) {
        ++count;
        last = platform::presentedImage(window);
        if (recording) {
            presented.push_back(last);
        }
    }
}

bool ShellSession::waitForInput()
{
    if (steps.empty()) {
        return false;
    }
    // The step leaves the queue before it runs, so it may call then() itself without touching the
    // function being executed.
    std::function<void()> step = std::move(steps.front());
    steps.pop_front();
    step();
    return true;
}

LPARAM clientPointOf(int worldX, int worldY)
{
    return MAKELPARAM(clientXOfWorld(worldX), clientYOfWorld(worldY));
}

} // namespace testing_support
