// What the program holds, for the page's soak test: the bytes in use on its
// heap, and its live windows, device contexts and GDI objects.
#include <emscripten.h>
#include <malloc.h>

#include "platform/inspection.h"

extern "C" EMSCRIPTEN_KEEPALIVE int tamrelHeapInUse()
{
    return static_cast<int>(mallinfo().uordblks);
}

extern "C" EMSCRIPTEN_KEEPALIVE int tamrelLiveObjects()
{
    return static_cast<int>(platform::liveWindowCount() + platform::liveDeviceContextCount()
                            + platform::liveGdiObjectCount());
}
