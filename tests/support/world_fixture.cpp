/*
 * Gives each WorldTest the same starting globals by resetting them before and after it, and lets
 * tests fill the world: addPolygon for the obstacles, then numberNodes.
 */
#include "tests/support/world_fixture.h"

#include "app/program_world.h"
#include "app/globals.h"
#include "graph/graph_node.h"
#include "graph/node_numbering.h"
#include "platform/backend.h"
#include "platform/inspection.h"
#include "render/canvas.h"
#include "world/poly.h"
#include "world/world_rules.h"

namespace testing_support {

void resetProgramState()
{
    g_polys.clear();
    g_nodes.clear();
    delete g_canvas;
    // Cleared because the next reset deletes this pointer again; deleting null does nothing.
    g_canvas = nullptr;
    g_start = initialStart();
    g_goal = initialGoal();
    g_cursorX = 0;
    g_cursorY = 0;
    g_regenerations = 0;
    g_hDlg = nullptr;
    g_hPicture = nullptr;
    setRandomSource(nullptr);
    platform::setIdleHook(nullptr);
    // The hook and backend are detached before the windowing state is reset.
    platform::setBackend(nullptr);
    platform::resetWindowing();
}

void WorldTest::SetUp()
{
    resetProgramState();
}

void WorldTest::TearDown()
{
    resetProgramState();
}

int addPolygon(const std::vector<std::pair<double, double>>& corners)
{
    std::vector<Vector> points;
    for (const auto& [x, y] : corners) {
        points.emplace_back(x, y, 0);
    }
    return g_polys.add(polygonWithCorners(points));
}

void numberNodes()
{
    // Emptied first, so a repeated call renumbers the nodes instead of appending duplicates.
    g_nodes.clear();
    forEachNode(g_polys, [](int poly, int vertex) { g_nodes.add(new GraphNode(poly, vertex)); });
}

} // namespace testing_support
