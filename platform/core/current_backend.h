// The window system under the headless core: the backend that the program's
// entry chose, or the headless one.
#pragma once

#include "platform/backend.h"

namespace platform::core {

Backend& backend();

// Says once on standard error that a call asked for something this layer
// does not do.
void reportUnsupported(const char* what);

} // namespace platform::core
