// Who sees whom among the corners of a world's obstacles, worked out once,
// and what a start and a goal see of them, asked as often as wanted and from
// any number of threads at once: the part of the navigation graph that does
// not depend on the start and the goal, built once for many of them.
#pragma once

#include <vector>

#include "containers/gen_array.h"
#include "geometry/vector.h"
#include "graph/polygon_grid.h"
#include "graph/sight_snapshot.h"
#include "graph/work_runner.h"

class Poly;

// The corners of the start and the goal that see them, by the program's rule:
// isBlocked(0, n) for the start, isBlocked(m, goal) for the goal.
struct EndSight {
    // Corner nodes the start sees, by increasing index.
    std::vector<int> seenByStart;
    // Corner nodes that see the goal, by increasing index.
    std::vector<int> seeingGoal;
    // Whether the segment between the start and the goal crosses no
    // polygon: whether they see each other when the rule that the program's
    // graph never joins them is left out.
    bool endsInClearView = false;
};

class CornerSight {
public:
    // The nodes are numbered as forEachNode numbers them for these
    // obstacles: corner k of the snapshot is node k + 1, node 0 and the last
    // stand for a start and a goal. The sight tests among the corners are
    // handed to the runner: piece m tests the pairs (m, n), n > m.
    CornerSight(const GenArray<Poly>& obstacles, const WorkRunner& runner);

    const SightSnapshot& snapshot() const { return obstacles; }
    const PolygonGrid& grid() const { return polygonGrid; }

    // The nodes of a graph over these corners: the corners and two ends.
    int nodeCount() const { return obstacles.cornerCount() + 2; }

    // The corner nodes that corner node k sees (no corner of its own
    // polygon), by increasing index: those before k, and those after it.
    template <typename Visit>
    void forEachSeenBefore(int k, Visit visit) const
    {
        before.forEach(k, visit);
    }
    template <typename Visit>
    void forEachSeenAfter(int k, Visit visit) const
    {
        after.forEach(k, visit);
    }

    // The pairs of corners in clear view.
    long long connectionCount() const { return static_cast<long long>(after.nodes.size()); }

    // What a start and a goal at these points see; the sight tests are
    // handed to the runner, piece k testing corner node k + 1.
    EndSight endsSeen(const Vector& start, const Vector& goal,
                      const WorkRunner& runner = callingThreadOnly()) const;

private:
    // A list of corner nodes for each corner node k:
    // nodes[first[k - 1] .. first[k]).
    struct CornerLists {
        std::vector<long long> first;
        std::vector<int> nodes;

        static CornerLists fromRows(std::vector<std::vector<int>> rows);
        CornerLists transposed() const;

        template <typename Visit>
        void forEach(int k, Visit visit) const
        {
            const long long end = first[static_cast<std::size_t>(k)];
            for (long long at = first[static_cast<std::size_t>(k - 1)]; at < end; ++at) {
                visit(nodes[static_cast<std::size_t>(at)]);
            }
        }
    };

    SightSnapshot obstacles;
    PolygonGrid polygonGrid;
    CornerLists after;
    CornerLists before;
};
