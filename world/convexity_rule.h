// The program's rule for an obstacle's corners: a convex polygon, winding
// once around it, by the turn test the program's polygons are made of. The
// world files and the library's program-shaped worlds both hold to it.
#pragma once

#include <string>
#include <vector>

#include "geometry/point2.h"

// How the corners were given: as a world file holds them, counter-clockwise,
// or in either winding and turned counter-clockwise since (the library's).
enum class Winding { CounterClockwise, Either };

// Corners make a convex polygon, counter-clockwise, winding once around it;
// consecutive corners differ and three in a row may lie on one line. Empty
// when they do, otherwise what is wrong, in the words of the winding they
// were given in: a clockwise turn of corners given in either winding is one
// that turns the other way from the rest.
std::string convexityProblem(const std::vector<Point2>& corners, Winding given = Winding::CounterClockwise);
