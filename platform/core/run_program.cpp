// The start every entry shares: the program's resources registered, WinMain
// run on the entry's backend, the backend let go of. It is built with each
// entry, beside the program's WinMain that it calls.
#include <cstdio>
#include <exception>

#include "platform/backend.h"
#include "platform/resources.h"

int platform::runProgram(Backend& backend)
{
    int exitCode = 1;
    try {
        registerApplicationResources();
        setBackend(&backend);
        char noArguments[] = "";
        exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, noArguments, SW_SHOW);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tamrel: %s\n", error.what());
    }
    setBackend(nullptr);
    return exitCode;
}
