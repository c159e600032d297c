// The backend of a run without a window system: every window and image stays
// in memory, and input comes from the idle hook (platform::setIdleHook).
#pragma once

#include "platform/backend.h"

namespace platform::core {

Backend& headlessBackend();

} // namespace platform::core
