// Worlds for the benchmarks.
#pragma once

// The largest world the program can make: 10 columns of two hexagons each on
// its 664 x 339 drawing area, 20 polygons and 122 graph nodes.
void makeLargestWorld();

// A window of the program's drawing-area size with g_canvas bound to it.
void openProgramCanvas();
void closeProgramCanvas();
