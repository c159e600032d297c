// The program's resources as the Linux layer keeps them: the dialog
// templates of its resource script, and controls placed at pixel rectangles.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <windows.h>

#include "platform/backend.h"

namespace platform {

// The program's resource script (the text of its .rc file). The dialog
// templates in it are what CreateDialogParamA builds dialogs from.
// Throws std::runtime_error naming the line when the script cannot be read.
void registerResourceScript(std::string_view script);

// Puts one control of a dialog template at a pixel rectangle (its frame, in
// the dialog's client coordinates) instead of where its dialog units fall.
void placeControl(int dialogId, int controlId, RECT frame);

// How the desktop knows the program's windows: their class (on X11 the
// WM_CLASS that a menu entry's StartupWMClass names) and their icon, a PNG's
// bytes, which stay the program's (platform/backend.h's ProgramIdentity).
void registerProgramIdentity(ProgramIdentity identity);

// The program's own resources; defined by the program, called before WinMain.
void registerApplicationResources();

} // namespace platform
