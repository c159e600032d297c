// What a World holds once built: its obstacles as the engine's polygons, the
// sight among their corners, and the setting its file gave it. Immutable
// once made; every query reads it from any thread.
#pragma once

#include <memory>

#include "containers/gen_array.h"
#include "graph/corner_sight.h"
#include "graph/query_graph.h"
#include "tamrel/tamrel.h"
#include "world/poly.h"
#include "world/world_view.h"

namespace tamrel {

struct World::Built {
    // Takes the polygons, checked and counter-clockwise.
    Built(std::unique_ptr<GenArray<Poly>> checked, int threads);

    const GenArray<Poly>& polys() const { return *obstacles; }

    std::unique_ptr<GenArray<Poly>> obstacles;
    CornerSight sight;
    Size size;
    Point start{-200, 0};
    Point goal{200, 0};
    Point cursor;
};

// The engine's list of these polygons, each checked, made counter-clockwise
// and without a closing repeat; throws InvalidObstacle naming the first that
// is not a convex polygon of three or more distinct, finite corners.
std::unique_ptr<GenArray<Poly>> checkedPolygons(const std::vector<Polygon>& obstacles);

// Throws InvalidPoint when the point is not finite or lies inside one of the
// polygons (its boundary included).
void checkEnd(const GenArray<Poly>& polys, const Point& point, const char* which);

Vector vectorOf(const Point& point);
Point pointOf(const Vector& vector);

} // namespace tamrel
