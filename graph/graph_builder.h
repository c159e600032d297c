// Builds the navigation graph anew from the start, the goal and the polygons.
#pragma once

#include <functional>

// Node 0 is the start, then every corner polygon by polygon, the goal last
// (graph/node_numbering.h); each node's h is its distance to the goal.
// Corners are linked around their polygon, then every pair of nodes in clear
// view is linked, both ways, in the order of the pairs (m, n), m < n.
void buildGraph();

// A share of a build's work: `items` independent pieces, of which
// run(first, end, worker) does the pieces [first, end) as the worker
// numbered `worker`.
struct BuildWork {
    int items;
    std::function<void(int first, int end, int worker)> run;
};

// Hands out a share of the work to `workers` workers, numbered from 0: every
// piece once, in any order, with calls to work.run that together cover
// [0, work.items); a worker makes one call at a time.
struct WorkRunner {
    int workers;
    std::function<void(const BuildWork& work)> share;
};

// The same graph, its work handed to the runner in two shares, first the
// sight tests (piece m tests the pairs (m, n), n > m), then the linking
// (piece k adds the links of node k, in the order buildGraph adds them).
void buildGraph(const WorkRunner& runner);
