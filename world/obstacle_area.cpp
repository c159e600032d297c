#include "world/obstacle_area.h"

#include "world/obstacles.h"

namespace {
// The obstacles keep this far from every edge of the drawing area.
constexpr int OBSTACLE_MARGIN = 20;
constexpr int MAX_OBSTACLES = 20;
} // namespace

ObstacleArea obstacleArea(int halfWidth, int halfHeight)
{
    return ObstacleArea{OBSTACLE_MARGIN - halfWidth, OBSTACLE_MARGIN - halfHeight, halfWidth - OBSTACLE_MARGIN,
                        halfHeight - OBSTACLE_MARGIN};
}

void scatterObstacles(GenArray<Poly>& polys, const RandomDraw& draw, int halfWidth, int halfHeight)
{
    const ObstacleArea area = obstacleArea(halfWidth, halfHeight);
    generateObstacles(polys, draw, area.minX, area.minY, area.maxX, area.maxY, MAX_OBSTACLES);
}
