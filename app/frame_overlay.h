// What the program draws over its frame, after the route and before the
// frame is shown: nothing in the program itself; the shortest route or the
// greedy walk after some steps when a tool or the web page asks for them.
#pragma once

#include "frame/frame_drawing.h"

void setFrameOverlay(const FrameOverlay& overlay);

// The overlay asked for last.
const FrameOverlay& frameOverlay();
