// The program entry on Linux: open the display, then run the program on the
// FLTK backend.
#include "platform/backend.h"
#include "platform/fltk/fltk_backend.h"

int main()
{
    platform::FltkBackend* backend = platform::openFltkBackend();
    if (backend == nullptr) {
        return 1;
    }
    const int exitCode = platform::runProgram(platform::asBackend(*backend));
    platform::closeFltkBackend(backend);
    return exitCode;
}
