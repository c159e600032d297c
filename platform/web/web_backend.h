// The backend that shows the core's dialogs as elements of a web page: the
// page's script (web/page/tamrel_page.mjs) builds them, takes the browser's input
// and hands it over whenever the program waits for input.
#pragma once

#include "platform/backend.h"

namespace platform {

Backend& webBackend();

} // namespace platform
