// The rules and defaults of the program's worlds, written once: the drawing
// area's size and its limits, where the start and the goal stand, and the
// world a seed makes after some presses of "Check Tamrel". The program, its
// files, tamrel-scene, the library and the page read them here.
#pragma once

#include "containers/gen_array.h"
#include "geometry/vector.h"

class Poly;

// The program's drawing area in pixels: its picture control's client area.
constexpr int DRAWING_AREA_WIDTH = 664;
constexpr int DRAWING_AREA_HEIGHT = 339;

// The sides a drawing area may have, in pixels: the scatter needs room for
// its margins and a polygon's radius.
constexpr int MIN_DRAWING_SIDE = 64;
constexpr int MAX_DRAWING_SIDE = 4096;

// Where the start and the goal stand when the program begins.
inline Vector initialStart()
{
    return Vector(-200, 0, 0);
}

inline Vector initialGoal()
{
    return Vector(200, 0, 0);
}

// Replaces polys with the obstacles the program shows for a seed on a
// drawing area of the given half sizes after `regenerations` presses of
// "Check Tamrel": the dialog's first scatter, then one a press, every one
// drawn from the seed's one random sequence.
void scatterSeededObstacles(GenArray<Poly>& polys, unsigned seed, int halfWidth, int halfHeight, int regenerations);
