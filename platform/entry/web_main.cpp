// The program entry in a web page: run the program on the page's backend,
// then tell the page how it ended. The page (platform/web/page) starts the module.
#include <emscripten.h>
#include <malloc.h>

#include "platform/backend.h"
#include "platform/inspection.h"
#include "platform/web/web_backend.h"

EM_JS(void, pageEnded, (int exitCode), { Module.tamrelPage.ended(exitCode); });

// What the program holds, for the page's soak test: the bytes in use on its
// heap, and its live windows, device contexts and GDI objects.
extern "C" EMSCRIPTEN_KEEPALIVE int tamrelHeapInUse()
{
    return static_cast<int>(mallinfo().uordblks);
}

extern "C" EMSCRIPTEN_KEEPALIVE int tamrelLiveObjects()
{
    return static_cast<int>(platform::liveWindowCount() + platform::liveDeviceContextCount()
                            + platform::liveGdiObjectCount());
}

int main()
{
    const int exitCode = platform::runProgram(platform::webBackend());
    pageEnded(exitCode);
    return exitCode;
}
