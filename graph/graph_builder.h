// Builds the navigation graph anew from the start, the goal and the polygons.
#pragma once

#include <functional>

// Node 0 is the start, then every corner polygon by polygon, the goal last
// (graph/node_numbering.h); each node's h is its distance to the goal.
// Corners are linked around their polygon, then every pair of nodes in clear
// view is linked, both ways, in the order of the pairs (m, n), m < n.
void buildGraph();

// A share of a build's work: `items` independent pieces, of which
// run(first, end) does the pieces [first, end) and says how many of the
// `steps` of the whole share that was.
struct BuildWork {
    const char* phase;
    int items;
    long long steps;
    std::function<long long(int first, int end)> run;
};

// Does a share of the work: every piece once, in any order and on any
// threads, with calls to work.run that together cover [0, work.items).
using WorkRunner = std::function<void(const BuildWork& work)>;

// The same graph, its work handed to runWork in two shares: the sight tests
// (piece m tests the pairs (m, n), n > m) and the linking (piece k adds the
// links of node k, in the order buildGraph adds them).
void buildGraph(const WorkRunner& runWork);
