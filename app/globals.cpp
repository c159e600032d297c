#include "app/globals.h"

#include "graph/graph_node.h"
#include "render/canvas.h"
#include "world/poly.h"
#include "world/world_view.h"
#include "world/world_rules.h"

namespace {
constexpr int INITIAL_CAPACITY = 10;
constexpr int GROWTH_STEP = 5;
} // namespace

// One translation unit, so that the construction order is the order written:
// the polygons, the graph, the start and the goal; destroyed in reverse.
GenArray<Poly> g_polys(INITIAL_CAPACITY, GROWTH_STEP);
GenArray<GraphNode> g_nodes(INITIAL_CAPACITY, GROWTH_STEP);
Vector g_start = initialStart();
Vector g_goal = initialGoal();

Canvas* g_canvas = nullptr;
HWND g_hDlg = nullptr;
HWND g_hPicture = nullptr;
int g_cursorX = 0;
int g_cursorY = 0;
int g_regenerations = 0;
