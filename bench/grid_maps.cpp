// The benchmark maps' generators and the merge of cells into rectangles.
#include "bench/grid_maps.h"

#include <map>
#include <random>
#include <utility>

namespace {

// Frees the cells from (x0, y0) up to but not including (x1, y1). The box is clipped to leave the
// outermost cells blocked: on a map of 512, only columns and rows 1 to 510 can be freed.
void carve(std::vector<std::string>& rows, int x0, int y0, int x1, int y1)
{
    const int size = static_cast<int>(rows.size());
    for (int y = std::max(1, y0); y < std::min(size - 1, y1); ++y) {
        for (int x = std::max(1, x0); x < std::min(static_cast<int>(rows[y].size()) - 1, x1); ++x) {
            rows[y][x] = '.';
        }
    }
}

} // namespace

// Starts from solid rock, places rooms that keep apart, then carves them in order and joins each
// to the next, so the corridors chain all rooms together. The size must be at least 43: a room 40
// wide draws its left column from 1 to size - 42.
std::vector<std::string> gameLikeMap(int size, unsigned seed)
{
    std::mt19937 random(seed);
    // All draws share one engine, so adding, dropping or reordering one changes the rest of the
    // map. The standard leaves the distributions' method open, so a seed names the same map only
    // under the same standard library.
    const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<std::string> rows(size, std::string(size, '@'));
    struct Room {
        int x0, y0, x1, y1;
    };
    std::vector<Room> rooms;
    // The limit on attempts ends the loop when 150 rooms do not fit.
    for (int attempt = 0; attempt < 2000 && rooms.size() < 150; ++attempt) {
        const int w = draw(6, 40);
        const int h = draw(6, 40);
        const Room room{draw(1, size - w - 2), draw(1, size - h - 2), 0, 0};
        Room placed{room.x0, room.y0, room.x0 + w, room.y0 + h};
        bool clear = true;
        for (const Room& other : rooms) {
            // The far edges are exclusive, so a room ending at 20 needs its neighbour to start at
            // 23 or later: at least three columns or rows of rock lie between them.
            clear = clear && (placed.x1 + 2 < other.x0 || other.x1 + 2 < placed.x0 || placed.y1 + 2 < other.y0
                              || other.y1 + 2 < placed.y0);
        }
        if (clear) {
            rooms.push_back(placed);
        }
    }
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const Room& r = rooms[i];
        carve(rows, r.x0, r.y0, r.x1, r.y1);
        // Pillars in the larger rooms, a cell or two wide.
        if (r.x1 - r.x0 > 14 && r.y1 - r.y0 > 14) {
            // At least four cells stay free along each wall, and three between pillars. A room
            // from 10 to 25 gets pillars at 14 and 19; 24 would come too close to the wall.
            for (int y = r.y0 + 4; y + 2 < r.y1 - 3; y += 5) {
                for (int x = r.x0 + 4; x + 2 < r.x1 - 3; x += 5) {
                    const int side = draw(1, 2);
                    for (int py = y; py < y + side; ++py) {
                        for (int px = x; px < x + side; ++px) {
                            rows[py][px] = '@';
                        }
                    }
                }
            }
        }
        // A corridor, one to three cells wide, to the next room: along x
        // first, then along y.
        if (i + 1 < rooms.size()) {
            const Room& s = rooms[i + 1];
            const int ax = (r.x0 + r.x1) / 2;
            const int ay = (r.y0 + r.y1) / 2;
            const int bx = (s.x0 + s.x1) / 2;
            const int by = (s.y0 + s.y1) / 2;
            const int width = draw(1, 3);
            // The added width makes the two legs share their corner. From (10, 5) to (30, 20) with
            // width 2, this frees columns 10 to 31 of rows 5 and 6, the next call rows 5 to 21 of
            // columns 30 and 31.
            carve(rows, std::min(ax, bx), ay, std::max(ax, bx) + width, ay + width);
            carve(rows, bx, std::min(ay, by), bx + width, std::max(ay, by) + width);
        }
    }
    return rows;
}

std::vector<std::string> randomMap(int width, int height, double blocked, unsigned seed)
{
    std::mt19937 random(seed);
    std::bernoulli_distribution isBlocked(blocked);
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (std::string& row : rows) {
        for (char& cell : row) {
            cell = isBlocked(random) ? '@' : '.';
        }
    }
    return rows;
}

// Sweeps the rows upwards, carrying the rectangles that still grow in a map keyed by first column
// and column past the last.
std::vector<MeshRing> mergedRectangles(const std::vector<std::string>& rows)
{
    struct Open {
        int y0;
    };
    // The rectangles still growing, by their run of columns.
    std::map<std::pair<int, int>, Open> open;
    std::vector<MeshRing> rings;
    // The corners run anticlockwise with y upwards, and the index is the ring's own place in the
    // result.
    const auto close = [&](std::pair<int, int> run, int y0, int y1) {
        const double x0 = run.first;
        const double x1 = run.second;
        const int index = static_cast<int>(rings.size());
        rings.push_back({{{x0, double(y0)}, {x1, double(y0)}, {x1, double(y1)}, {x0, double(y1)}}, index, false});
    };
    // Goes one step past the last row: there next stays empty, so the rectangles that reach the
    // top are closed too.
    for (int y = 0; y <= static_cast<int>(rows.size()); ++y) {
        std::map<std::pair<int, int>, Open> next;
        if (y < static_cast<int>(rows.size())) {
            const std::string& row = rows[y];
            for (int x = 0; x < static_cast<int>(row.size());) {
                if (row[x] != '@') {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < static_cast<int>(row.size()) && row[end] == '@') {
                    ++end;
                }
                const auto run = std::make_pair(x, end);
                const auto found = open.find(run);
                // An equal run in the row before hands on its first row; otherwise a rectangle
                // starts here. The run [2, 5) in rows 3 and 4 alone becomes the rectangle from (2,
                // 3) to (5, 5).
                next[run] = Open{found == open.end() ? y : found->second.y0};
                x = end;
            }
        }
        for (const auto& [run, rectangle] : open) {
            // Only an identical run continues a rectangle: when [2, 5) widens to [2, 6), the old
            // one closes and a new one opens, so they touch without overlapping.
            if (next.find(run) == next.end()) {
                close(run, rectangle.y0, y);
            }
        }
        open = std::move(next);
    }
    return rings;
}
