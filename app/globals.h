// The program's global state: its world (the polygons, the graph, the start
// and the goal), the canvas, the dialog, the picture control and the last
// mouse position. All of them are defined in app/globals.cpp, in the order
// of their construction. Only the program's own functions (app/) and the
// tools and tests that stand for the program read them; the engine below is
// given a world and touches none.
#pragma once

#include <windows.h>

// The types in full: whoever clears or walks the globals deletes and reads
// what they hold.
#include "containers/gen_array.h"
#include "geometry/vector.h"
#include "graph/graph_node.h"
#include "render/canvas.h"
#include "world/poly.h"

// The obstacles.
extern GenArray<Poly> g_polys;
// The navigation graph: node i at index i, numbered as graph/node_numbering.h
// says.
extern GenArray<GraphNode> g_nodes;
extern Vector g_start;
extern Vector g_goal;

// The program's one canvas, on the picture control while the dialog lives;
// null before and after.
extern Canvas* g_canvas;

extern HWND g_hDlg;
extern HWND g_hPicture;

// The last mouse position in world coordinates.
extern int g_cursorX;
extern int g_cursorY;

// How many times "Check Tamrel" scattered new obstacles since the program
// began: with the seed, it names the world shown (tamrel-scene's
// --regenerations).
extern int g_regenerations;
