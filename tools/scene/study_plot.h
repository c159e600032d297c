// A study as one figure: the shares of the greedy walk's outcomes as bars and
// the histogram of the length ratio of the walks that arrived, axes labelled,
// under a title that gives the number of worlds and the placement. Drawn with
// PLplot's C++ interface and its cairo driver, into memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/pixel_image.h"
#include "tools/scene/study.h"

namespace scene {

// Why no figure can be drawn: this build has no plotting library (the
// Windows build) or PLplot's cairo driver is not installed; empty when one
// can. Asked before the study's work.
std::string plottingProblem();

// The figure's pixels (1200 x 600); none, with the reason, when it cannot be
// drawn.
std::optional<PixelImage> drawStudy(StudyTally& tally, const std::string& title, std::string& error);

} // namespace scene
