// The shortest path around a square, printed and checked against the one
// worked out by hand: down to its lower corners, along, and up again.
#include <tamrel/tamrel.h>

#include <cmath>
#include <cstdio>

int main()
{
    const tamrel::World world({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    const std::optional<tamrel::Path> path = world.shortestPath({-5, 5}, {15, 5});
    if (!path) {
        std::fprintf(stderr, "no path\n");
        return 1;
    }
    for (const tamrel::Point& point : path->points) {
        std::printf("%g %g\n", point.x, point.y);
    }
    std::printf("length %.17g\n", path->length);
    const double expected = std::sqrt(50.0) + 10.0 + std::sqrt(50.0);
    return path->points.size() == 4 && path->length == expected ? 0 : 1;
}
