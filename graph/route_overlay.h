// The shortest route drawn over the program's frame, so that a picture shows
// it beside the greedy route: beside the program's own drawing, for every
// tool or page that draws over the frame (tamrel-scene's --overlay).
#pragma once

#include <vector>

// In orange, which stands out from the frame's blue, grey, dark red and
// green, two pixels wide, after everything else, on g_canvas.
void drawShortestRoute(const std::vector<int>& nodes);

// The greedy walk after `steps` of its steps (fewer when it ended before):
// the links of the node it stands on, in teal; the steps taken, in purple,
// two pixels wide; the link it takes next, in magenta, two pixels wide; and a
// purple ring around the node it stands on. After everything else, on
// g_canvas.
void drawWalkAfter(const std::vector<int>& walk, int steps);
