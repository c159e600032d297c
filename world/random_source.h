// Where the obstacle generator takes its random numbers from.
#pragma once

// The C library's rand by default, so that a world seeded with srand(N) is the
// same wherever this library runs. Any source of non-negative integers may
// stand in its place (tests feed exact sequences).
using RandomSource = int (*)();

int drawRandom();

// Returns the source that was in use; null restores rand.
RandomSource setRandomSource(RandomSource source);
