// The shortest route drawn over the program's frame, so that a picture shows
// it beside the greedy route: beside the program's own drawing, for every
// tool or page that draws over the frame (tamrel-scene's --overlay).
#pragma once

#include <vector>

// In orange, which stands out from the frame's blue, grey, dark red and
// green, two pixels wide, after everything else, on g_canvas.
void drawShortestRoute(const std::vector<int>& nodes);
