// Sight on the mesh by triangular expansion (Bungiu, Hemmer, Hershberger,
// Huang, Kroeller, "Efficient Computation of Visibility Polygons", 2014):
// open angular windows from the source pushed through the free triangles'
// edges that carry no ring side. A vertex strictly inside a window is seen;
// one on a window's bounding ray lies behind the vertex that bounds it.
#pragma once

#include "free_space/mesh/free_space_mesh.h"

#include <vector>

// Appends to `seen` every node the node `node` sees, each once. With
// `tangentOnly`, only those whose direction from the node is tangent there
// (the direction and its reverse both in the closure of the node's sector).
void nodesSeenFromNode(const FreeSpaceMesh& mesh, int node, bool tangentOnly, std::vector<int>& seen);

// What sight from a point found: the point is free (its nodes appended), in
// the blocked region's interior, or outside the mesh's box (beyond every
// ring: the caller decides sight there some other way).
enum class PointSight { Seen, Blocked, OutsideMesh };

// Appends to `seen` every node a point sees, each once (through every free
// sector of a vertex it stands on, through each free triangle it is on).
PointSight nodesSeenFromPoint(const FreeSpaceMesh& mesh, const Point2& point, std::vector<int>& seen);
