// The program's global state, owned by the shell and shared by every part.
#pragma once

#include <windows.h>

#include "containers/gen_array.h"
#include "geometry/vector.h"

class Poly;
class GraphNode;
class Canvas;

// Constructed before the program entry runs, in this order, and destroyed in
// the reverse order after it returns.
extern GenArray<Poly> g_polys;
extern GenArray<GraphNode> g_nodes;
extern Vector g_start;
extern Vector g_goal;

extern Canvas* g_canvas;
extern HWND g_hDlg;
extern HWND g_hPicture;

// The last mouse position in world coordinates.
extern int g_cursorX;
extern int g_cursorY;

// Where the start and the goal stand when the program begins.
Vector initialStart();
Vector initialGoal();
