// The controls of the headless core: push buttons, edit boxes and statics,
// made from a class name, each with its window procedure.
#pragma once

#include <windows.h>

#include <string>

#include "platform/core/window.h"

namespace platform::core {

// Button, Edit or Static (any other class is shown as a static, and said so).
WindowKind kindOfClass(const std::string& className);

// The procedure of a control of that kind.
WindowProcedure controlProcedure(WindowKind kind);

// A push button's click: WM_COMMAND with BN_CLICKED to its parent.
void click(PlatformWindow* button);

} // namespace platform::core
