// Grid maps for the mesh's benchmark: a game-like map of rooms and
// corridors and a random one, and their blocked cells merged into
// rectangles as obstacles.
#pragma once

#include "free_space/mesh/free_space_mesh.h"

#include <string>
#include <vector>

// size x size cells, '@' blocked, '.' free, row 0 at the bottom: rooms
// joined by corridors, pillars in the larger rooms, the rest rock.
std::vector<std::string> gameLikeMap(int size, unsigned seed);

// width x height cells, each blocked with the given chance.
std::vector<std::string> randomMap(int width, int height, double blocked, unsigned seed);

// The blocked cells as rectangles: the runs of each row, each merged with
// the equal runs straight below it. Cell (x, y) is [x, x+1] x [y, y+1].
std::vector<MeshRing> mergedRectangles(const std::vector<std::string>& rows);
