// The tests' own brute-force sight and blocked region, straight from the
// rings with exact orientation: what the mesh is held to.
#pragma once

#include "free_space/mesh/free_space_mesh.h"

#include <vector>

// True when the open segment from p to q holds no ring corner and properly
// crosses no ring side.
bool referenceClear(const std::vector<MeshRing>& rings, const Point2& p, const Point2& q);

// True when a point on no ring side lies in the blocked region: inside some
// obstacle's outline and none of its holes, or outside the boundary.
bool referenceBlocked(const std::vector<MeshRing>& rings, const Point2& point);

// True when the direction from the sector's vertex to `target` lies in the
// sector's closure.
bool referenceInSector(const FreeSpaceMesh& mesh, const MeshSector& sector, const Point2& target);
