// The web page's Explore panel's changes to the world and its world files,
// on the program's own state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/program_graph.h"
#include "app/program_world.h"
#include "app/frame.h"
#include "app/globals.h"
#include "graph/graph_node.h"
#include "render/canvas.h"
#include "tests/support/surface.h"
#include "tests/support/world_fixture.h"
#include "web/world_text.h"
#include "world_file/world_reader.h"
#include "world/poly.h"
#include "world/world_edits.h"
#include "world/world_rules.h"

namespace {

using testing_support::addPolygon;

// The world's origin is the middle of the drawing area, so calls pass the halves, 200 and 150, and
// x runs from -200 to 200. The refused sizes in the test of worlds that cannot be opened spell out
// 400 and 300, so changing these constants means changing that table too.
constexpr int WIDTH = 400;
constexpr int HEIGHT = 300;

// Add's numbers from a generator of its own, as the page's panel draws them.
RandomDraw drawing(std::mt19937& generator)
{
    // The generator gives 32 unsigned bits; dropping one leaves 0 to 2147483647, which an int
    // holds without going negative. The generator is captured by reference, so it must outlive the
    // returned function, and each call moves it on.
    return [&generator] { return static_cast<int>(generator() >> 1); };
}

// Copies the corners out in list order, so that a test can change or clear g_polys and still
// compare against what was there, coordinate for coordinate.
std::vector<std::vector<std::pair<double, double>>> cornersOfEveryPolygon()
{
    std::vector<std::vector<std::pair<double, double>>> all;
    for (int i = 0; i < g_polys.getLength(); ++i) {
        const Poly& poly = *g_polys.get(i);
        all.emplace_back();
        for (int k = 0; k < poly.getCount(); ++k) {
            all.back().emplace_back(poly.getVertex(k).getX(), poly.getVertex(k).getY());
        }
    }
    return all;
}

// The program's state with a drawing area of WIDTH x HEIGHT and a world
// scattered on it as the program scatters one.
class ExploreTest : public testing_support::WorldTest {
protected:
    // The base fixture comes first, and the window before the canvas, which is made from its
    // handle.
    void SetUp() override
    {
        WorldTest::SetUp();
        window = std::make_unique<testing_support::TestWindow>(WIDTH, HEIGHT);
        g_hPicture = window->handle();
        g_canvas = new Canvas(window->handle());
    }
    // Undoes SetUp in reverse: the canvas goes before the window whose handle it was given, and
    // the globals are nulled so that no later test finds a dangling pointer.
    void TearDown() override
    {
        delete g_canvas;
        g_canvas = nullptr;
        g_hPicture = nullptr;
        window.reset();
        WorldTest::TearDown();
    }

    // The same seed gives the same world each run. The graph is built last, once the obstacles are
    // in place.
    static void scatter(unsigned seed)
    {
        seedRandom(seed);
        scatterObstacles(WIDTH / 2, HEIGHT / 2);
        buildGraph();
    }

    std::unique_ptr<testing_support::TestWindow> window;
};

TEST_F(ExploreTest, TheObstacleUnderAPointIsTheLastOneDrawnThere)
{
    addPolygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    addPolygon({{50, 50}, {150, 50}, {150, 150}, {50, 150}});
    // The squares overlap from 50 to 100 both ways, so (75, 75) lies in both and the later index,
    // 1, wins. (120, 20) is within the bounds of the two taken together but inside neither, which
    // gives -1.
    const struct {
        Vector point;
        int obstacle;
    } cases[] = {{Vector(10, 10, 0), 0}, {Vector(75, 75, 0), 1}, {Vector(140, 140, 0), 1},
                 {Vector(-1, 10, 0), -1}, {Vector(120, 20, 0), -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(obstacleAt(g_polys, c.point), c.obstacle) << c.point.getX() << "," << c.point.getY();
    }
}

TEST_F(ExploreTest, AMovedObstacleTakesEveryCornerAndItsBoundsAlong)
{
    addPolygon({{0, 0}, {10, 0}, {0, 10}});
    addPolygon({{50, 50}, {60, 50}, {50, 60}});
    // Shifting by (7, -3) takes the corner (50, 50) to (57, 47) and (50, 60) to (57, 57), hence
    // the least x of 57 and the greatest y of 57.
    moveObstacle(g_polys, 1, 7, -3);
    const auto corners = cornersOfEveryPolygon();
    EXPECT_EQ(corners[0], (std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {0, 10}}));
    EXPECT_EQ(corners[1], (std::vector<std::pair<double, double>>{{57, 47}, {67, 47}, {57, 57}}));
    EXPECT_EQ(g_polys.get(1)->getMin().getX(), 57);
    EXPECT_EQ(g_polys.get(1)->getMax().getY(), 57);
    // (52, 52) was inside before the move and is now left of the triangle; (59, 49) is two units
    // in from the moved corner both ways. Bounds left at the old place would show up here.
    EXPECT_EQ(obstacleAt(g_polys, Vector(52, 52, 0)), -1);
    EXPECT_EQ(obstacleAt(g_polys, Vector(59, 49, 0)), 1);
}

TEST_F(ExploreTest, ARemovedObstacleLeavesTheOthersInTheirOrder)
{
    addPolygon({{0, 0}, {10, 0}, {0, 10}});
    addPolygon({{50, 50}, {60, 50}, {50, 60}});
    addPolygon({{-50, -50}, {-40, -50}, {-50, -40}});
    const auto before = cornersOfEveryPolygon();
    removeObstacle(g_polys, 1);
    EXPECT_EQ(cornersOfEveryPolygon(), (decltype(before){before[0], before[2]}));
    // Two obstacles are left, so index 5 is past the end and must change nothing.
    removeObstacle(g_polys, 5);
    EXPECT_EQ(g_polys.getLength(), 2);
}

TEST_F(ExploreTest, AnAddedObstacleIsConvexInsideTheAreaAndClearOfEverything)
{
    scatter(11);
    std::mt19937 generator(3);
    int added = 0;
    // Runs until no further obstacle fits. The cap of 50 only keeps a faulty Add from looping for
    // ever; reaching it fails the check after the loop. All calls share one generator, so each
    // goes on from where the last one stopped.
    while (addObstacleWhereItFits(g_polys, g_start, g_goal, WIDTH / 2, HEIGHT / 2, drawing(generator)) && added < 50) {
        ++added;
        const Poly& fresh = *g_polys.get(g_polys.getLength() - 1);
        std::vector<world_file::Point> corners;
        for (int k = 0; k < fresh.getCount(); ++k) {
            corners.push_back({fresh.getVertex(k).getX(), fresh.getVertex(k).getY()});
            // A polygon's own corner counts as inside it, and the new obstacle is last in the
            // list, so it is the one found.
            EXPECT_EQ(obstacleAt(g_polys, fresh.getVertex(k)), g_polys.getLength() - 1);
        }
        EXPECT_EQ(world_file::convexityProblem(corners), "");
        // A margin of 20 on each side leaves x from -180 to 180 and y from -130 to 130.
        EXPECT_GE(fresh.getMin().getX(), 20 - WIDTH / 2);
        EXPECT_LE(fresh.getMax().getX(), WIDTH / 2 - 20);
        EXPECT_GE(fresh.getMin().getY(), 20 - HEIGHT / 2);
        EXPECT_LE(fresh.getMax().getY(), HEIGHT / 2 - 20);
        EXPECT_FALSE(fresh.contains(g_start));
        EXPECT_FALSE(fresh.contains(g_goal));
    }
    EXPECT_GT(added, 0);
    EXPECT_LT(added, 50) << "the area never filled up";
}

TEST_F(ExploreTest, AddingAnObstacleLeavesTheProgramsSequenceOfWorlds)
{
    // Seeding twice shows the number that comes next and then rewinds to just before it. Had Add
    // drawn from the program's sequence, the last line would get a later number.
    seedRandom(5);
    const int next = drawRandom();
    seedRandom(5);
    std::mt19937 generator(1);
    ASSERT_TRUE(addObstacleWhereItFits(g_polys, g_start, g_goal, WIDTH / 2, HEIGHT / 2, drawing(generator)));
    EXPECT_EQ(drawRandom(), next);
}

// The area of a drawing area of 200 x 120: x from -80 to 80, y from -40 to
// 40, obstacles of radius 8 to 20; Add is tried from many generators.
constexpr int SMALL_HALF_WIDTH = 100;
constexpr int SMALL_HALF_HEIGHT = 60;
constexpr unsigned GENERATORS = 300;

// Works on the globals as the caller left them, so callers clear g_polys first. A fresh generator
// for each seed makes a failure repeatable from the seed it prints.
bool addedSomewhere(unsigned seed)
{
    std::mt19937 generator(seed);
    return addObstacleWhereItFits(g_polys, g_start, g_goal, SMALL_HALF_WIDTH, SMALL_HALF_HEIGHT, drawing(generator));
}

TEST_F(ExploreTest, AddNeverCoversTheStartOrTheGoal)
{
    g_start = Vector(0, 0, 0);
    g_goal = Vector(35.5, -12, 0);
    int added = 0;
    for (unsigned seed = 1; seed <= GENERATORS; ++seed) {
        // Each round starts empty, so the new obstacle is index 0 and earlier rounds take up no
        // room.
        g_polys.clear();
        if (addedSomewhere(seed)) {
            ++added;
            const Poly& fresh = *g_polys.get(0);
            EXPECT_FALSE(fresh.contains(g_start)) << "generator " << seed;
            EXPECT_FALSE(fresh.contains(g_goal)) << "generator " << seed;
        }
    }
    // Keeps the test from passing on nothing: the checks above run only when an obstacle was
    // added, so more than 150 of the 300 seeds must add one.
    EXPECT_GT(added, static_cast<int>(GENERATORS) / 2) << "the area had room nearly every time";
}

TEST_F(ExploreTest, AddNeverSwallowsASmallerObstacle)
{
    // Tiny triangles every 10 units: most shapes Add draws would hold one
    // whole without touching any side.
    g_start = Vector(-500, 0, 0);
    // Both points are far outside the area, so only the obstacles limit where Add can put one.
    g_goal = Vector(500, 0, 0);
    int added = 0;
    for (unsigned seed = 1; seed <= GENERATORS; ++seed) {
        g_polys.clear();
        // 17 columns by 9 rows make 153 triangles.
        for (int x = -80; x <= 80; x += 10) {
            for (int y = -40; y <= 40; y += 10) {
                addPolygon({{x + 0.0, y + 0.0}, {x + 1.0, y + 0.0}, {x + 0.0, y + 1.0}});
            }
        }
        // The count before adding is also the index the new obstacle gets.
        const int tiny = g_polys.getLength();
        if (!addedSomewhere(seed)) {
            continue;
        }
        ++added;
        const Poly& fresh = *g_polys.get(tiny);
        for (int i = 0; i < tiny; ++i) {
            for (int k = 0; k < 3; ++k) {
                ASSERT_FALSE(fresh.contains(g_polys.get(i)->getVertex(k))) << "generator " << seed << " swallowed " << i;
            }
        }
    }
    EXPECT_LT(added, static_cast<int>(GENERATORS)) << "the tiny obstacles left room every time: the case shows nothing";
}

TEST_F(ExploreTest, AWorldWithRoomLeftGetsItsObstacle)
{
    // One wide obstacle leaves room only along the area's right edge, wide
    // enough for the largest radius.
    g_start = Vector(-500, 0, 0);
    g_goal = Vector(500, 0, 0);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        g_polys.clear();
        // The obstacle reaches past the area's left, top and bottom edges, leaving x from 19 to
        // 80. That strip is 61 wide, and the largest obstacle, of radius 20, needs 40.
        addPolygon({{-90, -50}, {19, -50}, {19, 50}, {-90, 50}});
        ASSERT_TRUE(addedSomewhere(seed)) << "generator " << seed;
        EXPECT_GT(g_polys.get(1)->getMin().getX(), 19);
        EXPECT_LE(g_polys.get(1)->getMax().getX(), 80);
    }
}

TEST_F(ExploreTest, AddedObstaclesReachEveryEdgeOfTheArea)
{
    g_start = Vector(-500, 0, 0);
    g_goal = Vector(500, 0, 0);
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
    for (unsigned seed = 1; seed <= GENERATORS; ++seed) {
        g_polys.clear();
        ASSERT_TRUE(addedSomewhere(seed));
        const Poly& fresh = *g_polys.get(0);
        // The extremes are gathered over all seeds. Starting from 0 is sound because 0 lies inside
        // the area both ways.
        left = std::min(left, fresh.getMin().getX());
        right = std::max(right, fresh.getMax().getX());
        bottom = std::min(bottom, fresh.getMin().getY());
        top = std::max(top, fresh.getMax().getY());
    }
    // No obstacle may pass an edge, yet over 300 seeds some must come within 2 units of each one;
    // a range of positions cut short on one side would fail the second group.
    EXPECT_GE(left, -80);
    EXPECT_LE(right, 80);
    EXPECT_GE(bottom, -40);
    EXPECT_LE(top, 40);
    EXPECT_LT(left, -78) << "the area's left edge is never reached";
    EXPECT_GT(right, 78) << "its right edge";
    EXPECT_LT(bottom, -38) << "its bottom";
    EXPECT_GT(top, 38) << "its top";
}

TEST_F(ExploreTest, AnAreaWithNoRoomLeft)
{
    // Spans -400 to 400 by -300 to 300, twice the drawing area each way, so no spot is free.
    addPolygon({{-WIDTH, -HEIGHT}, {WIDTH, -HEIGHT}, {WIDTH, HEIGHT}, {-WIDTH, HEIGHT}});
    std::mt19937 generator(1);
    EXPECT_FALSE(addObstacleWhereItFits(g_polys, g_start, g_goal, WIDTH / 2, HEIGHT / 2, drawing(generator)));
    EXPECT_EQ(g_polys.getLength(), 1);
    EXPECT_FALSE(addObstacleWhereItFits(g_polys, g_start, g_goal, 20, 20, drawing(generator)))
        << "an area smaller than its margins";
}

TEST_F(ExploreTest, AWorldsTextOpensToTheSameWorldAndFrame)
{
    scatter(21);
    // The fractions here and in the points below would be lost if the text rounded to whole
    // numbers.
    moveObstacle(g_polys, 2, 0.25, -1.5);
    g_start = Vector(-150.5, 20, 0);
    g_goal = Vector(170, -33.25, 0);
    g_cursorX = 12;
    g_cursorY = -7;
    // Obstacles and points have changed since scatter built the graph, so it is rebuilt before the
    // frame and the node count are taken.
    buildGraph();
    renderFrame();
    const PixelImage frame = g_canvas->capture();
    const auto corners = cornersOfEveryPolygon();
    const int nodes = g_nodes.getLength();
    const std::string text = explore::worldText();

    // Everything the text should restore is wiped or reset first, so that what matches afterwards
    // came from the text.
    g_polys.clear();
    g_nodes.clear();
    g_start = initialStart();
    g_goal = initialGoal();
    g_cursorX = 0;
    g_cursorY = 0;
    ASSERT_EQ(explore::openWorld(text, "saved"), "");
    EXPECT_EQ(cornersOfEveryPolygon(), corners);
    EXPECT_EQ(g_start.getX(), -150.5);
    EXPECT_EQ(g_goal.getY(), -33.25);
    EXPECT_EQ(g_cursorX, 12);
    EXPECT_EQ(g_cursorY, -7);
    // The test does not call buildGraph after opening, so openWorld must have rebuilt the graph
    // itself.
    EXPECT_EQ(g_nodes.getLength(), nodes);
    renderFrame();
    EXPECT_EQ(g_canvas->capture().pixels, frame.pixels);
}

TEST_F(ExploreTest, AWorldThatCannotBeOpenedIsNamedAndTheWorldStays)
{
    scatter(4);
    const std::string before = explore::worldText();
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"{\"polygons\": [[[0, 0], [10, 0]]]}", "/polygons/0"},
        {"{\"polygons\": [], \"size\": [640, 480]}", "drawn for 640 x 480 pixels, this drawing area is 400 x 300"},
        {"{\"polygons\": [], \"size\": [400, 301]}", "drawn for 400 x 301 pixels"},
        {"{\"polygons\": [], \"size\": [401, 300]}", "drawn for 401 x 300 pixels"},
        {"{\"polygons\": [], \"colour\": 1}", "\"colour\" is not a key of a world"},
        {"not json", "malformed JSON"},
        {"", "malformed JSON"},
    };
    // Each refusal must name both the file and the reason, and leave the world's text as it was.
    // The cases run on one world, so a change made by one would show in those after it too. A size
    // off by one pixel in one direction is enough to be refused.
    for (const auto& c : cases) {
        const std::string problem = explore::openWorld(c.text, "dropped.json");
        EXPECT_NE(problem.find("dropped.json"), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
        EXPECT_EQ(explore::worldText(), before) << c.text;
    }
}

TEST_F(ExploreTest, AWorldWithoutPointsHasTheProgramsFirstOnes)
{
    // Moved off their first values, so that a start or cursor merely left alone would be noticed.
    g_start = Vector(1, 2, 0);
    g_cursorX = 9;
    ASSERT_EQ(explore::openWorld("{\"polygons\": [[[0, 0], [10, 0], [0, 10]]]}", "bare"), "");
    EXPECT_EQ(g_polys.getLength(), 1);
    EXPECT_EQ(g_start.getX(), initialStart().getX());
    EXPECT_EQ(g_goal.getX(), initialGoal().getX());
    EXPECT_EQ(g_cursorX, 0);
    // Five fits the triangle's three corners plus the start and the goal.
    EXPECT_EQ(g_nodes.getLength(), 5);
}

} // namespace
