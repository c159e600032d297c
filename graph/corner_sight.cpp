#include "graph/corner_sight.h"

#include "graph/sight_queries.h"

namespace {

// A worker's own SightQueries, whose memory of the last questions makes the
// next ones quicker. Each on a cache line of its own: every question writes
// to it, and workers side by side would take the line from each other.
struct alignas(64) WorkerSight {
    SightQueries sight;
};

} // namespace

// Who sees whom is asked once for each pair of corners (m, n), m < n, from
// the lower one, as the program's builder asks it; each answer then stands
// in the lists of both.
CornerSight::CornerSight(const GenArray<Poly>& polys, const WorkRunner& runner)
    : obstacles(polys), polygonGrid(obstacles)
{
    const int corners = obstacles.cornerCount();
    const int lastCorner = corners;
    // The ends are never asked about here: any two points do.
    const Vector nowhere;
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(corners));
    std::vector<WorkerSight> sights(static_cast<std::size_t>(runner.workers),
                                    WorkerSight{SightQueries(obstacles, polygonGrid, nowhere, nowhere)});
    runner.share(BuildWork{corners, [&](int first, int end, int worker) {
                               SightQueries& sight = sights[static_cast<std::size_t>(worker)].sight;
                               for (int c = first; c < end; ++c) {
                                   const int m = c + 1;
                                   std::vector<int>& row = rows[static_cast<std::size_t>(c)];
                                   for (int n = m + 1; n <= lastCorner; ++n) {
                                       if (!sight.isBlocked(m, n)) {
                                           row.push_back(n);
                                       }
                                   }
                               }
                           }});
    // The rows become one list of those after each corner, and then, from
    // it, one of those before: at most two of the three in memory at once.
    after = CornerLists::fromRows(std::move(rows));
    before = after.transposed();
}

CornerSight::CornerLists CornerSight::CornerLists::fromRows(std::vector<std::vector<int>> rows)
{
    CornerLists lists;
    lists.first.assign(rows.size() + 1, 0);
    for (std::size_t c = 0; c < rows.size(); ++c) {
        lists.first[c + 1] = lists.first[c] + static_cast<long long>(rows[c].size());
    }
    lists.nodes.reserve(static_cast<std::size_t>(lists.first.back()));
    for (std::vector<int>& row : rows) {
        lists.nodes.insert(lists.nodes.end(), row.begin(), row.end());
        std::vector<int>().swap(row);
    }
    return lists;
}

// Corner m in the list of corner n for every n in m's list: each list comes
// out in increasing order, as the corners are taken in order.
CornerSight::CornerLists CornerSight::CornerLists::transposed() const
{
    const std::size_t corners = first.size() - 1;
    CornerLists lists;
    lists.first.assign(corners + 1, 0);
    for (const int n : nodes) {
        ++lists.first[static_cast<std::size_t>(n - 1) + 1];
    }
    for (std::size_t c = 0; c < corners; ++c) {
        lists.first[c + 1] += lists.first[c];
    }
    lists.nodes.assign(nodes.size(), 0);
    std::vector<long long> filled(lists.first.begin(), lists.first.end() - 1);
    for (std::size_t c = 0; c < corners; ++c) {
        for (long long at = first[c]; at < first[c + 1]; ++at) {
            const auto n = static_cast<std::size_t>(nodes[static_cast<std::size_t>(at)] - 1);
            lists.nodes[static_cast<std::size_t>(filled[n]++)] = static_cast<int>(c) + 1;
        }
    }
    return lists;
}

// A piece's corners asked from the start, then toward the goal: each run
// keeps one end, as the memory of the last questions likes it. A large
// world's ends ask twice as many questions as it has corners, each a
// segment that may cross the whole world: the team shares them out.
EndSight CornerSight::endsSeen(const Vector& start, const Vector& goal, const WorkRunner& runner) const
{
    const int goalNode = nodeCount() - 1;
    std::vector<char> seenByStart(static_cast<std::size_t>(goalNode), 0);
    std::vector<char> seesGoal(static_cast<std::size_t>(goalNode), 0);
    std::vector<WorkerSight> sights(static_cast<std::size_t>(runner.workers),
                                    WorkerSight{SightQueries(obstacles, polygonGrid, start, goal)});
    runner.share(BuildWork{goalNode - 1, [&](int first, int end, int worker) {
                               SightQueries& sight = sights[static_cast<std::size_t>(worker)].sight;
                               for (int n = first + 1; n <= end; ++n) {
                                   seenByStart[static_cast<std::size_t>(n)] = sight.isBlocked(0, n) ? 0 : 1;
                               }
                               for (int m = first + 1; m <= end; ++m) {
                                   seesGoal[static_cast<std::size_t>(m)] = sight.isBlocked(m, goalNode) ? 0 : 1;
                               }
                           }});
    EndSight ends;
    for (int n = 1; n < goalNode; ++n) {
        if (seenByStart[static_cast<std::size_t>(n)] != 0) {
            ends.seenByStart.push_back(n);
        }
        if (seesGoal[static_cast<std::size_t>(n)] != 0) {
            ends.seeingGoal.push_back(n);
        }
    }
    ends.endsInClearView = !sights.front().sight.crossesAnyPolygon(0, goalNode);
    return ends;
}
