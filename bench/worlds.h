// Worlds for the benchmarks.
#pragma once

// The largest world the program can make: 10 columns of two hexagons each on
// its 664 x 339 drawing area, 20 polygons and 122 graph nodes, with the start
// and the goal where the program begins.
void makeLargestWorld();

// The world the program makes on its 664 x 339 drawing area when its clock
// gives it this seed, with the start and the goal where the program begins.
void makeProgramWorld(unsigned seed);
// Of the seeds 1 to 3,000, the one whose graph has the most connections (718,
// on 79 nodes): the program's busiest frame, which the web page can show too.
constexpr unsigned BUSIEST_PROGRAM_SEED = 2372;

// `count` well-spread convex polygons of 3 to 6 corners, one in each cell of
// a square grid of 60-unit cells centred on the origin, with random radii and
// offsets from the seed; the start and the goal at opposite corners.
void makeSpreadWorld(int count, unsigned seed);

// A window of the program's drawing-area size with g_canvas bound to it.
void openProgramCanvas();
void closeProgramCanvas();
