// Where the obstacle generator takes its random numbers from.
#pragma once

// By default the program's own generator: the GNU C library's rand sequence,
// as the program's own code with a state of its own, so that nothing else in
// the process that draws from rand (the font library under FLTK does) shifts
// the program's worlds, and a build on another C library (the browser's) makes
// the same worlds. A world seeded with N is the one glibc's srand(N) and rand
// make. On Windows it is the C runtime's rand itself: nothing else draws from
// it there. Any source of non-negative integers may stand in its place (tests
// feed exact sequences).
using RandomSource = int (*)();

// Seeds the program's own generator, as srand seeds rand.
void seedRandom(unsigned seed);

int drawRandom();

// Returns the source that was in use; null restores the program's own.
RandomSource setRandomSource(RandomSource source);
