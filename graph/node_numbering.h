// How the navigation graph numbers its nodes. The builder, line of sight and
// the tests all number them this way: node 0 is the start, then every corner,
// polygon by polygon in the world's order and corner by corner, and the goal last.
#pragma once

#include "containers/gen_array.h"
#include "world/poly.h"

// The polygon index and vertex index of the start and of the goal.
constexpr int NO_POLYGON = -1;
constexpr int START_VERTEX = 0;
constexpr int GOAL_VERTEX = 1;

// Calls visit(poly, vertex) for every node, in the order of its index:
// (NO_POLYGON, START_VERTEX), then (i, j) for corner j of polygon i, then
// (NO_POLYGON, GOAL_VERTEX).
template <typename Visit>
void forEachNode(const GenArray<Poly>& polys, Visit visit)
{
    visit(NO_POLYGON, START_VERTEX);
    for (int i = 0; i < polys.getLength(); ++i) {
        const int count = polys.get(i)->getCount();
        for (int j = 0; j < count; ++j) {
            visit(i, j);
        }
    }
    visit(NO_POLYGON, GOAL_VERTEX);
}
