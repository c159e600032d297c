// The shell's own global state: the dialog, the picture control and the last
// mouse position. The world's, the graph's and the canvas's globals are
// declared beside their types (world/world_state.h, graph/graph_node.h,
// render/canvas.h); all of them are defined in app/globals.cpp.
#pragma once

#include <windows.h>

extern HWND g_hDlg;
extern HWND g_hPicture;

// The last mouse position in world coordinates.
extern int g_cursorX;
extern int g_cursorY;

// How many times "Check Tamrel" scattered new obstacles since the program
// began: with the seed, it names the world shown (tamrel-scene's
// --regenerations).
extern int g_regenerations;
