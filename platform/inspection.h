// What tests and tools may look at in the Linux layer's core beyond what a
// backend sees (platform/backend.h): the images presented, the live objects,
// and a fresh start.
#pragma once

#include <cstddef>

#include <windows.h>

#include "platform/backend.h"
#include "platform/pixel_image.h"

namespace platform {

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
