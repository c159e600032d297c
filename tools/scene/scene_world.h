// One world of the scene tool, held as a value: its polygons, the graph built
// for it, the start, the goal and the cursor. Nothing of it is the
// program's: worlds made side by side never meet.
#pragma once

#include "containers/gen_array.h"
#include "geometry/vector.h"
#include "graph/graph_node.h"
#include "world/poly.h"
#include "world/world_view.h"
#include "world/world_rules.h"

namespace scene {

struct SceneWorld {
    // Room for `polygons` from the start, so that a large world read from a
    // file is not copied again and again as it grows.
    explicit SceneWorld(int polygons = 0) : polys(polygons > 10 ? polygons : 10, 5) {}

    GenArray<Poly> polys;
    GenArray<GraphNode> nodes{10, 5};
    Vector start = initialStart();
    Vector goal = initialGoal();
    int cursorX = 0;
    int cursorY = 0;

    WorldView world() const { return WorldView{polys, start, goal}; }
};

} // namespace scene
