#include "geometry/vector.h"
#include <gtest/gtest.h>
TEST(VectorTest, Placeholder) { EXPECT_EQ(Vector(3, 4, 0).length(), 5.0); }
