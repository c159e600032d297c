// Small worlds for the mesh's tests: random shapes on a coarse lattice that
// touch, overlap and nest, and grid maps cell by cell.
#pragma once

#include "free_space/mesh/free_space_mesh.h"

#include <random>
#include <string>
#include <vector>

// Rectangles, triangles and rectangles with a hole on the lattice
// 0..8 x 0..8, sometimes inside a boundary that cuts some of them.
std::vector<MeshRing> randomLatticeWorld(std::mt19937& random);

// Each '@' of the rows a unit square of its own, row 0 at the bottom.
std::vector<MeshRing> gridCells(const std::vector<std::string>& rows);

// Rows of a random square grid map, each cell blocked with the given chance.
std::vector<std::string> randomGridRows(std::mt19937& random, int size, double blocked);

// Every corner mapped by x -> x * scale + offset.
std::vector<MeshRing> transformed(std::vector<MeshRing> rings, double scale, Point2 offset);
