// The program's icon as a 64 x 64 PNG, made from packaging/tamrel.svg when
// the program is built: the window shows it, as the menu entry does.
#pragma once

#include <cstddef>

extern const unsigned char PROGRAM_ICON_PNG[];
extern const std::size_t PROGRAM_ICON_PNG_SIZE;
