// Any bytes as obstacles with holes and an optional boundary through the C++
// face, then shortest paths in the world: a world is built or refused with
// an exception that says why; nothing may crash, hang or misbehave.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "fuzz_ask_paths.h"
#include "fuzz_input_bytes.h"
#include "tamrel/tamrel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzBytes bytes(data, size);
    std::vector<tamrel::Obstacle> obstacles(static_cast<std::size_t>(bytes.count(0, 6)));
    for (tamrel::Obstacle& obstacle : obstacles) {
        obstacle.outline = bytes.ring();
        obstacle.holes.resize(static_cast<std::size_t>(bytes.count(0, 2)));
        for (tamrel::Polygon& hole : obstacle.holes) {
            hole = bytes.ring();
        }
    }
    std::optional<tamrel::Polygon> boundary;
    if (bytes.byte() % 3 == 0) {
        boundary = bytes.ring();
    }
    std::optional<tamrel::World> world;
    try {
        if (boundary) {
            world.emplace(obstacles, *boundary, tamrel::BuildOptions{1});
        } else {
            world.emplace(obstacles, tamrel::BuildOptions{1});
        }
    } catch (const std::invalid_argument&) {
        // InvalidObstacle or InvalidBoundary: a refusal, which is fine.
        return 0;
    }
    askPaths(*world, bytes);
    return 0;
}
