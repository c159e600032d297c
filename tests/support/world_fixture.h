// Puts the program's global state back as it is when the program starts, and
// builds small worlds by hand.
#pragma once

#include <gtest/gtest.h>

#include <vector>
#include <utility>

#include "geometry/vector.h"

namespace testing_support {

// Resets the globals before and after each test: no polygons, no graph, no
// canvas, no windows, the start and goal where the program puts them.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

void resetProgramState();

// Appends a polygon with these corners (counter-clockwise) to g_polys, bounds
// computed, and returns its index.
int addPolygon(const std::vector<std::pair<double, double>>& corners);

// Fills g_nodes with the nodes of the world as it is, numbered as the
// builder numbers them, without links.
void numberNodes();

} // namespace testing_support
