// The backend that shows the core's dialogs in real windows with FLTK 1.3.
#pragma once

#include "platform/backend.h"

namespace platform {

class FltkBackend;

// Opens the display; null, with the reason on standard error, when it cannot.
FltkBackend* openFltkBackend();
void closeFltkBackend(FltkBackend* backend);
Backend& asBackend(FltkBackend& backend);

} // namespace platform
