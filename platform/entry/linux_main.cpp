// The program entry on Linux: open the display, then run WinMain on the FLTK
// backend.
#include <windows.h>

#include <cstdio>
#include <exception>

#include "platform/fltk/fltk_backend.h"
#include "platform/backend.h"
#include "platform/resources.h"

int main()
{
    platform::FltkBackend* backend = platform::openFltkBackend();
    if (backend == nullptr) {
        return 1;
    }
    int exitCode = 1;
    try {
        platform::registerApplicationResources();
        platform::setBackend(&platform::asBackend(*backend));
        char noArguments[] = "";
        exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, noArguments, SW_SHOW);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tamrel: %s\n", error.what());
    }
    platform::setBackend(nullptr);
    platform::closeFltkBackend(backend);
    return exitCode;
}
