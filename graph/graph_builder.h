// Builds the navigation graph anew from the start, the goal and the polygons.
#pragma once

#include <functional>

// Node 0 is the start, then every corner polygon by polygon, the goal last
// (graph/node_numbering.h); each node's h is its distance to the goal.
// Corners are linked around their polygon, then every pair of nodes in clear
// view is linked, both ways, in the order of the pairs (m, n), m < n.
void buildGraph();

// The same graph, with the sight tests handed out by rows: row m tests the
// pairs (m, n) for every n > m. runRows(rows, testRows) must cover every row
// in [0, rows) once with calls testRows(first, end), each testing the rows
// [first, end), in any order and on any threads. The links are added
// afterwards in the order buildGraph adds them.
using RowTest = std::function<void(int first, int end)>;
using RowRunner = std::function<void(int rows, const RowTest& testRows)>;
void buildGraph(const RowRunner& runRows);
