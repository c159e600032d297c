#include "app/obstacle_area.h"

#include "world/obstacles.h"

namespace {
// The obstacles keep this far from every edge of the drawing area.
constexpr int OBSTACLE_MARGIN = 20;
constexpr int MAX_OBSTACLES = 20;
} // namespace

void scatterObstacles(int halfWidth, int halfHeight)
{
    generateObstacles(OBSTACLE_MARGIN - halfWidth, OBSTACLE_MARGIN - halfHeight, halfWidth - OBSTACLE_MARGIN,
                      halfHeight - OBSTACLE_MARGIN, MAX_OBSTACLES);
}
