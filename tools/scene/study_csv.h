// The rows of a study as CSV (RFC 4180): a header row, then one row per
// world; a field with a comma, a double quote or a line break is quoted, its
// quotes doubled; every line ends with CR LF.
#pragma once

#include <string>

#include "tools/scene/study.h"

namespace scene {

std::string csvField(const std::string& text);

// The header row, and one world's row, written as each world is done.
// Points as "x,y"; lengths and ratios as the shortest text that reads back
// to the same double; a field that does not apply (no shortest route, no
// arrival) is empty.
std::string studyCsvHeader();
std::string studyCsvRow(const WorldResult& result);

} // namespace scene
