// What a World holds once built: its blocked region and tangent graph (the
// free-space engine's), the program's polygons and their corner sight when
// the world is of the program's kind, and the setting its file gave it.
// Immutable once made, but for the corner sight, made once on first use;
// every query reads it from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "containers/gen_array.h"
#include "free_space/region.h"
#include "free_space/tangent_graph.h"
#include "graph/corner_sight.h"
#include "graph/query_graph.h"
#include "tamrel/tamrel.h"
#include "world/poly.h"
#include "world/world_view.h"

namespace tamrel {

struct World::Built {
    // Checks the rings (throwing InvalidObstacle or InvalidBoundary) and
    // builds the tangent graph; `program` holds the same obstacles as the
    // program's polygons when they are of its kind, else null with `why`;
    // on `threads` threads (0: by the world's size).
    Built(const std::vector<free_space::ObstacleRings>& rings, const std::optional<free_space::Ring>& boundary,
          std::unique_ptr<GenArray<Poly>> program, std::string why, int threads);

    // The program's polygons; throws std::invalid_argument naming `call`
    // when the world is not of the program's kind.
    const GenArray<Poly>& polys(const char* call) const;
    // Their corner sight, worked out on the first call.
    const CornerSight& sight() const;

    free_space::Region region;
    free_space::TangentGraph tangents;
    std::unique_ptr<GenArray<Poly>> program;
    std::string notProgramWhy;
    int threads;
    mutable std::once_flag sightOnce;
    mutable std::unique_ptr<CornerSight> sightMade;
    Size size;
    Point start{-200, 0};
    Point goal{200, 0};
    Point cursor;
};

// The engine's list of these polygons, each checked, made counter-clockwise
// and without a closing repeat; throws InvalidObstacle naming the first that
// is not a convex polygon of three or more distinct, finite corners.
std::unique_ptr<GenArray<Poly>> checkedPolygons(const std::vector<Polygon>& obstacles);

// The free-space rings of the program's polygons.
std::vector<free_space::ObstacleRings> ringsOf(const GenArray<Poly>& polys);

// Throws InvalidPoint when the point is not finite or lies inside one of the
// program's polygons (its boundary included).
void checkEnd(const GenArray<Poly>& polys, const Point& point, const char* which);

// The end's place in the free space; throws InvalidPoint when the point is
// not finite or lies in the blocked region's interior.
free_space::Place freePlace(const World::Built& built, const Point& point, const char* which);

Vector vectorOf(const Point& point);
Point pointOf(const Vector& vector);
Point2 point2Of(const Point& point);
Point pointOf(const Point2& point);

} // namespace tamrel
