// A study as one figure: the shares of the greedy walk's outcomes as bars and
// the histogram of the length ratio of the walks that arrived, axes labelled,
// under a title that gives the number of worlds and the placement. Drawn with
// PLplot's C++ interface and its cairo PNG driver.
#pragma once

#include <string>
#include <vector>

#include "tools/scene/study.h"

namespace scene {

// False when this build has no plotting library (the Windows build).
bool canPlot();

// Writes the figure to the file at `path` (which must exist and be writable);
// false with the reason when it cannot.
bool plotStudy(const std::vector<WorldResult>& results, const std::string& title, const std::string& path,
               std::string& error);

} // namespace scene
