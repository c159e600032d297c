// The test worlds' generators.
#include "tests/free_space/mesh/test_worlds.h"

#include "geometry/orientation.h"

namespace {

// Builds the rings that the mesh, sight and path tests run on, from whole coordinates so that
// corners coincide and sides overlap often. The random generators advance the caller's engine, so
// an added draw changes every later world of the same seed. An outline comes directly before its
// hole and shares its obstacle number, and a boundary carries -1; the tests that rebuild obstacles
// from the flat list depend on that order.
std::vector<Point2> rectangle(int x0, int y0, int x1, int y1)
{
    return {{double(x0), double(y0)}, {double(x1), double(y0)}, {double(x1), double(y1)}, {double(x0), double(y1)}};
}

int draw(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

} // namespace

std::vector<MeshRing> randomLatticeWorld(std::mt19937& random)
{
    std::vector<MeshRing> rings;
    const int shapes = draw(random, 2, 7);
    for (int o = 0; o < shapes; ++o) {
        const int kind = draw(random, 0, 3);
        if (kind <= 1) {
            const int x0 = draw(random, 0, 7);
            const int y0 = draw(random, 0, 7);
            rings.push_back({rectangle(x0, y0, draw(random, x0 + 1, 8), draw(random, y0 + 1, 8)), o, false});
        } else if (kind == 2) {
            std::vector<Point2> corners;
            do {
                // Drawn again until the three corners are not on one line, so no triangle has zero
                // area; either turning direction may come out.
                corners = {{double(draw(random, 0, 8)), double(draw(random, 0, 8))},
                           {double(draw(random, 0, 8)), double(draw(random, 0, 8))},
                           {double(draw(random, 0, 8)), double(draw(random, 0, 8))}};
            } while (orientation(corners[0], corners[1], corners[2]) == 0);
            rings.push_back({corners, o, false});
        } else {
            const int x0 = draw(random, 0, 4);
            const int y0 = draw(random, 0, 4);
            // A side of at least 3 leaves a unit of solid ground all round the hole: with x0 = 4
            // and x1 = 7, hx can only be 5 and the hole's far side only 6.
            const int x1 = draw(random, x0 + 3, 8);
            const int y1 = draw(random, y0 + 3, 8);
            rings.push_back({rectangle(x0, y0, x1, y1), o, false});
            const int hx = draw(random, x0 + 1, x1 - 2);
            const int hy = draw(random, y0 + 1, y1 - 2);
            std::vector<Point2> hole = rectangle(hx, hy, draw(random, hx + 1, x1 - 1), draw(random, hy + 1, y1 - 1));
            // Holes run either way round, as outlines do.
            if (draw(random, 0, 1) == 1) {
                hole = {hole[3], hole[2], hole[1], hole[0]};
            }
            rings.push_back({hole, o, true});
        }
    }
    if (draw(random, 0, 2) == 0) {
        // About one world in three gets a boundary. Its lower sides fall on -1..1 and its upper
        // ones on 7..9, so it may enclose the shapes, touch them or cut them.
        rings.push_back({rectangle(draw(random, -1, 1), draw(random, -1, 1), draw(random, 7, 9), draw(random, 7, 9)), -1,
                         false});
    }
    return rings;
}

std::vector<MeshRing> gridCells(const std::vector<std::string>& rows)
{
    std::vector<MeshRing> rings;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            if (rows[y][x] == '@') {
                const int index = static_cast<int>(rings.size());
                rings.push_back({rectangle(x, y, x + 1, y + 1), index, false});
            }
        }
    }
    return rings;
}

std::vector<std::string> randomGridRows(std::mt19937& random, int size, double blocked)
{
    std::vector<std::string> rows(size, std::string(size, '.'));
    for (std::string& row : rows) {
        for (char& cell : row) {
            cell = std::bernoulli_distribution(blocked)(random) ? '@' : '.';
        }
    }
    return rows;
}

std::vector<MeshRing> transformed(std::vector<MeshRing> rings, double scale, Point2 offset)
{
    for (MeshRing& ring : rings) {
        for (Point2& p : ring.corners) {
            p = {p.x * scale + offset.x, p.y * scale + offset.y};
        }
    }
    return rings;
}
