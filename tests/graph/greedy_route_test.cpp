
/*
 * Runs the greedy walk over small graphs laid out by hand and checks it in two ways: by the pixels
 * drawRoute leaves on a canvas, and by the node list and ending that walkGreedily returns. The
 * fixture's helpers fill the globals g_start, g_goal, g_polys and g_nodes, which the walk then
 * reads, so a test calls layOut first, then link, then the walk. For the pixel tests the expected
 * segments are drawn on the same canvas afterwards, so the route's pixels have to be collected
 * before that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "app/program_graph.h"
#include "app/program_world.h"
#include "graph/graph_node.h"
#include "render/canvas.h"
#include "tests/support/surface.h"
#include "tests/support/world_fixture.h"
#include "world/poly.h"

namespace {

using testing_support::PixelSet;

constexpr COLORREF WHITE = 0xFFFFFF;

// A graph laid out by hand: the start, the corners of one stand-in polygon
// (used only for positions) and the goal, with chosen h and links.
class GreedyRouteTest : public testing_support::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The canvas is made from this window's handle, so the window comes first here and goes
        // last in TearDown.
        window = std::make_unique<testing_support::TestWindow>(200, 200);
        g_canvas = new Canvas(window->handle());
        g_canvas->clear(WHITE);
    }

    void TearDown() override
    {
        delete g_canvas;
        g_canvas = nullptr;
        window.reset();
        WorldTest::TearDown();
    }

    // Nodes 1 .. corners.size() stand at these points; the start at (-80, 0)
    // and the goal, the last node, at (80, 0).
    void layOut(const std::vector<std::pair<double, double>>& corners, const std::vector<double>& h)
    {
        g_start = Vector(-80, 0, 0);
        g_goal = Vector(80, 0, 0);
        if (!corners.empty()) {
            testing_support::addPolygon(corners);
        }
        // The order of adding fixes the numbers: the start is node 0, corner i becomes node i + 1
        // and the goal is node corners.size() + 1.
        g_nodes.add(new GraphNode(-1, 0));
        for (std::size_t i = 0; i < corners.size(); ++i) {
            g_nodes.add(new GraphNode(0, static_cast<int>(i)));
        }
        g_nodes.add(new GraphNode(-1, 1));
        for (int i = 0; i < g_nodes.getLength(); ++i) {
            // h needs corners.size() + 2 values, the start's first and the goal's last. They need
            // not match the positions, so a test can steer the walk by them.
            g_nodes.get(i)->setH(h[static_cast<std::size_t>(i)]);
        }
    }

    // Adds links in one direction only and in the order given, which decides between targets of
    // equal estimate.
    void link(int from, std::initializer_list<int> targets)
    {
        for (int target : targets) {
            g_nodes.get(from)->addLink(target, 1.0);
        }
    }

    PixelSet drawn()
    {
        return testing_support::pixelsOtherThan(imageOfCanvas(), WHITE);
    }

    platform::Image imageOfCanvas()
    {
        // The image is read from the window, so what was drawn has to be presented first.
        g_canvas->present();
        return platform::presentedImage(window->handle());
    }

    // The pixels of these segments drawn on their own. It clears the canvas:
    // read what the route drew before calling it.
    PixelSet segments(const std::vector<std::pair<int, int>>& steps)
    {
        g_canvas->clear(WHITE);
        for (const auto& [a, b] : steps) {
            g_canvas->drawSegment(nodePosition(a), nodePosition(b), 0xDC0000);
        }
        return drawn();
    }

    std::unique_ptr<testing_support::TestWindow> window;
};

TEST_F(GreedyRouteTest, AStartWithoutLinksDrawsNothing)
{
    layOut({}, {400, 0});
    drawRoute(0);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(GreedyRouteTest, ItStepsToTheGoalInBlue)
{
    // Node 1 chooses between the start at 160 and the goal at 0, so the walk takes the goal.
    layOut({{0, 40}}, {160, 89.4, 0});
    link(0, {1});
    link(1, {0, 2});
    drawRoute(0);
    const PixelSet route = drawn();
    // World (0, 40) is pixel (100, 60), as the origin is the middle of the 200 by 200 canvas and y
    // points up. This too has to be read before segments clears the canvas.
    EXPECT_EQ(imageOfCanvas().at(100 + 0, 100 - 40), 0xDC0000u);
    EXPECT_EQ(route, segments({{0, 1}, {1, 2}}));
}

TEST_F(GreedyRouteTest, TiesOnTheTruncatedEstimateGoToTheFirstLink)
{
    // Targets with h 57.9 and 57.2 both count as 57: the first link wins.
    layOut({{0, 40}, {0, -40}}, {160, 57.9, 57.2, 0});
    // Node 1 comes first with the larger h: comparing 57.9 and 57.2 untruncated would pick node 2.
    // Node 1 has no links, so the walk ends there.
    link(0, {1, 2});
    drawRoute(0);
    const PixelSet route = drawn();
    EXPECT_EQ(route, segments({{0, 1}}));
}

TEST_F(GreedyRouteTest, AStepBackToTheStartEndsTheWalkUndrawn)
{
    // The start's h of 3.0 is far below its real distance of 160, which makes node 1 prefer it to
    // node 2 at 56.6.
    layOut({{0, 40}, {40, 40}}, {3.0, 89.4, 56.6, 0});
    link(0, {1});
    link(1, {0, 2});
    drawRoute(0);
    const PixelSet route = drawn();
    EXPECT_EQ(route, segments({{0, 1}}));
}

TEST_F(GreedyRouteTest, AWalkGoingBackAndForthStopsAtTheRepeat)
{
    // Node 1's nearest neighbour is node 2 and node 2's is node 1: the walk
    // draws start-1 and 1-2, then stops instead of going back.
    layOut({{0, 40}, {40, 40}, {-40, 60}}, {160, 50, 45, 70, 0});
    link(0, {1});
    // Of 160, 45 and 70 the walk takes 45, node 2. Node 3 stays untried even after node 2 leads
    // back.
    link(1, {0, 2, 3});
    link(2, {1});
    drawRoute(0);
    const PixelSet route = drawn();
    EXPECT_EQ(route, segments({{0, 1}, {1, 2}}));
}

TEST_F(GreedyRouteTest, ANodeUnderOneUnitFromTheGoalTiesWithIt)
{
    // An h of 0.5 truncates to 0, the goal's own value, and node 2 is linked before the goal, so
    // the walk goes through it.
    layOut({{0, 40}, {79.5, 0}}, {160, 89.4, 0.5, 0});
    link(0, {1});
    link(1, {2, 3});
    link(2, {3});
    drawRoute(0);
    const PixelSet route = drawn();
    EXPECT_EQ(route, segments({{0, 1}, {1, 2}, {2, 3}}));
}

TEST_F(GreedyRouteTest, EachWalkSaysHowItEnded)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> corners;
        std::vector<double> h;
        std::vector<std::pair<int, std::vector<int>>> links;
        std::vector<int> nodes;
        WalkEnd end;
    };
    const Case cases[] = {
        {"a start without links", {}, {400, 0}, {}, {0}, WalkEnd::NowhereToGo},
        {"a corner without links", {{0, 40}}, {160, 89.4, 0}, {{0, {1}}}, {0, 1}, WalkEnd::NowhereToGo},
        {"a step to the goal", {{0, 40}}, {160, 89.4, 0}, {{0, {1}}, {1, {0, 2}}}, {0, 1, 2}, WalkEnd::AtGoal},
        {"a step back to the start", {{0, 40}, {40, 40}}, {3.0, 89.4, 56.6, 0}, {{0, {1}}, {1, {0, 2}}}, {0, 1},
         WalkEnd::WouldWalkBack},
        {"back and forth", {{0, 40}, {40, 40}, {-40, 60}}, {160, 50, 45, 70, 0},
         {{0, {1}}, {1, {0, 2, 3}}, {2, {1}}}, {0, 1, 2}, WalkEnd::WouldWalkBack},
    };
    for (const Case& c : cases) {
        // layOut appends to both lists, so anything left from the last case would shift the node
        // numbers.
        g_polys.clear();
        g_nodes.clear();
        layOut(c.corners, c.h);
        for (const auto& [from, targets] : c.links) {
            for (const int target : targets) {
                g_nodes.get(from)->addLink(target, 1.0);
            }
        }
        const GreedyWalk walk = walkGreedily(0);
        EXPECT_EQ(walk.nodes, c.nodes) << c.what;
        EXPECT_EQ(walk.end, c.end) << c.what;
        // Asking again gives the same nodes: a walk leaves nothing behind that changes the next
        // one.
        EXPECT_EQ(walkGreedily(0).nodes, c.nodes) << c.what;
    }
}

} // namespace
