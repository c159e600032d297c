// The obstacle world that the whole program shares: the polygons, the start
// and the goal. They are defined, in the order of their construction, with
// the program's other globals in app/globals.cpp.
#pragma once

#include "containers/gen_array.h"
#include "geometry/vector.h"

class Poly;

extern GenArray<Poly> g_polys;
extern Vector g_start;
extern Vector g_goal;

// Where the start and the goal stand when the program begins.
inline Vector initialStart()
{
    return Vector(-200, 0, 0);
}

inline Vector initialGoal()
{
    return Vector(200, 0, 0);
}
