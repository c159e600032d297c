// A world as the engine reads it: a view of obstacles it does not own, the
// start and the goal. The engine is given one for each call and keeps
// nothing of it; the program's own world is its globals (app/globals.h).
#pragma once

#include "containers/gen_array.h"
#include "geometry/vector.h"

class Poly;

struct WorldView {
    const GenArray<Poly>& obstacles;
    Vector start;
    Vector goal;
};
