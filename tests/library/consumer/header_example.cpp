// The installed header's own example, its lines as the header writes them,
// with the points it says the path runs over printed where its comment
// names them, so that the script can hold the comment to what is computed.
#include <tamrel/tamrel.h>

#include <cstdio>
#include <vector>

namespace {

void printPoints(const std::vector<tamrel::Point>& points)
{
    const char* separator = "";
    for (const tamrel::Point& point : points) {
        std::printf("%s(%g, %g)", separator, point.x, point.y);
        separator = ", ";
    }
    std::printf("\n");
}

} // namespace

int main()
{
#include "header_example_body.inc"
}
