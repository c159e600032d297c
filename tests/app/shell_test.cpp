/*
 * Runs the dialog program from start to exit under scripted input and checks its globals, its
 * frames and its exit code. A test queues steps with session.then() and starts them with
 * session.run(). A step posts messages instead of calling handlers, so their effects are checked
 * in a later step or after run() returns. The globals are shared between the tests and the
 * program, which empties the world on exit, so checks on a live world belong inside a step.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/program_world.h"
#include "app/globals.h"
#include "app/resource_ids.h"
#include "graph/graph_node.h"
#include "platform/input.h"
#include "render/canvas.h"
#include "render/palette.h"
#include "tests/support/shell_session.h"
#include "tests/support/surface.h"
#include "tests/support/world_fixture.h"
#include "world/poly.h"

namespace {

using testing_support::clientPointOf;
using testing_support::ShellSession;


class ShellTest : public testing_support::WorldTest {
protected:
    static void post(UINT message, LPARAM where) { PostMessageA(g_hDlg, message, 0, where); }
    static void press(int controlId) { PostMessageA(GetDlgItem(g_hDlg, controlId), BM_CLICK, 0, 0); }

    // Marks the current graph, so that a later step can tell whether it was rebuilt.
    static void markGraph() { g_nodes.get(0)->setH(-7.0); }
    // A rebuilt node 0 holds the distance from start to goal, which is never negative, so -7
    // survives only while the graph is left alone. The length is tested first because the list is
    // empty once the program has ended.
    static bool graphStillMarked() { return g_nodes.getLength() > 0 && g_nodes.get(0)->getH() == -7.0; }
};

std::vector<Vector> allCorners()
{
    // Flattened in polygon order and then vertex order, so two results compare equal only if every
    // corner matches in the same place.
    std::vector<Vector> corners;
    for (int i = 0; i < g_polys.getLength(); ++i) {
        for (int j = 0; j < g_polys.get(i)->getCount(); ++j) {
            corners.push_back(g_polys.get(i)->getVertex(j));
        }
    }
    return corners;
}

// The device pixels of a circle outline of the given radius around a world point.
std::set<std::pair<int, int>> circlePixels(int worldX, int worldY, int radius)
{
    // The same size as the program's drawing area, so these device positions can be compared
    // directly with those of a recorded frame.
    testing_support::TestWindow window(664, 339);
    Canvas canvas(window.handle());
    canvas.clear(0xFFFFFF);
    canvas.drawCircle(worldX, worldY, radius, 0);
    canvas.present();
    return testing_support::pixelsOtherThan(platform::presentedImage(window.handle()), 0xFFFFFF);
}

// Every pixel of the colour lies on the outline, and a good part of the
// outline shows it (the graph's links and dots are drawn over the markers).
void expectMarker(const platform::Image& frame, COLORREF colour, const std::set<std::pair<int, int>>& outline)
{
    // Only pixels of exactly this colour count. One off the outline fails the test, while outline
    // pixels hidden under later drawing are tolerated.
    std::size_t shown = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.at(x, y) == colour) {
                EXPECT_EQ(outline.count({x, y}), 1u) << "stray pixel at " << x << ", " << y;
                ++shown;
            }
        }
    }
    // At least a fifth must show. A circle of radius 10 has 56 distinct pixels, so 12 are enough
    // (60 >= 56) and 11 are not (55).
    EXPECT_GE(shown * 5, outline.size());
}

// The same world on every run: the program's generator draws from a fixed
// sequence instead of the time-seeded one.
int fixedSequence()
{
    // The state lives as long as the process, so a second user would continue the sequence, not
    // restart it.
    static unsigned state = 12345;
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so higher ones are taken.
    // Results lie in 0 to 32767; the first is 21468.
    return static_cast<int>((state >> 16) & 0x7FFF);
}

TEST_F(ShellTest, TheStartUpFrameShowsTheMarkersWhereTheProgramPutsThem)
{
    setRandomSource(fixedSequence);
    ShellSession session;
    session.recordFrames();
    // WM_NULL asks for nothing, yet a frame follows it. That is the single frame counted below, as
    // quitting adds none.
    session.then([] { PostMessageA(g_hDlg, WM_NULL, 0, 0); });
    session.then([] { press(IDC_QUIT); });
    EXPECT_EQ(session.run(), 0);
    ASSERT_EQ(session.frameCount(), 1u);
    const platform::Image& frame = session.frames()[0];
    ASSERT_EQ(frame.width, 664);
    ASSERT_EQ(frame.height, 339);
    expectMarker(frame, START_COLOUR, circlePixels(-200, 0, 10));
    expectMarker(frame, GOAL_COLOUR, circlePixels(200, 0, 10));
    // The cursor is two concentric circles, of radius 2 and 5, so its outline is the union of both
    // sets.
    auto cursor = circlePixels(0, 0, 2);
    cursor.merge(circlePixels(0, 0, 5));
    expectMarker(frame, CURSOR_COLOUR, cursor);
}

TEST_F(ShellTest, TheMouseMappingPutsTheDrawingAreasCornersWhereTheyBelong)
{
    ShellSession session;
    // The drawing area starts at (11, 163) in the dialog's client area and its world origin lies
    // (332, 169) further in, so this point must give world (0, 0).
    session.then([] { post(WM_MOUSEMOVE, MAKELPARAM(11 + 332, 163 + 169)); });
    session.then([] {
        EXPECT_EQ(g_cursorX, 0);
        EXPECT_EQ(g_cursorY, 0);
        post(WM_MOUSEMOVE, MAKELPARAM(11, 163));
    });
    session.then([] {
        EXPECT_EQ(g_cursorX, -332);
        EXPECT_EQ(g_cursorY, 169);
        press(IDC_QUIT);
    });
    EXPECT_EQ(session.run(), 0);
}

TEST_F(ShellTest, APressAndItsReleaseGiveTwoFramesAndOneRebuild)
{
    ShellSession session;
    std::size_t framesBefore = 0;
    session.then([&] {
        framesBefore = session.frameCount();
        post(WM_LBUTTONDOWN, clientPointOf(-100, 50));
    });
    session.then([&] {
        EXPECT_EQ(g_start, Vector(-100, 50, 0));
        // The press has already rebuilt the graph: node 0 holds the new distance, about 304.1 from
        // (-100, 50) to (200, 0). Marking it now lets the next step show that the release rebuilds
        // nothing.
        EXPECT_EQ(g_nodes.get(0)->getH(), (g_start - g_goal).length());
        markGraph();
        post(WM_LBUTTONUP, clientPointOf(-100, 50));
    });
    session.then([&] {
        EXPECT_EQ(session.frameCount(), framesBefore + 2);
        EXPECT_TRUE(graphStillMarked());
        post(WM_RBUTTONDOWN, clientPointOf(120, -30));
    });
    session.then([] {
        EXPECT_EQ(g_goal, Vector(120, -30, 0));
        // The right press moves the goal, and the lost mark proves that this rebuilt the graph.
        EXPECT_FALSE(graphStillMarked());
        press(IDC_QUIT);
    });
    EXPECT_EQ(session.run(), 0);
}

TEST_F(ShellTest, MovesAndDoubleClicksOnlyMoveTheCursor)
{
    ShellSession session;
    session.then([] {
        markGraph();
        post(WM_MOUSEMOVE, clientPointOf(40, 40));
    });
    session.then([] {
        EXPECT_TRUE(graphStillMarked());
        post(WM_LBUTTONDBLCLK, clientPointOf(-10, 20));
    });
    session.then([] {
        EXPECT_EQ(g_cursorX, -10);
        EXPECT_EQ(g_cursorY, 20);
        // A double click moves the cursor but leaves the start at its initial place, unlike a
        // single press.
        EXPECT_EQ(g_start, Vector(-200, 0, 0));
        EXPECT_TRUE(graphStillMarked());
        press(IDC_QUIT);
    });
    EXPECT_EQ(session.run(), 0);
}

TEST_F(ShellTest, TheWheelMovesTheCursorToWhereThePointerIs)
{
    ShellSession session;
    // The pointer is 25 right of the world origin and 40 above it. Client y grows downward, hence
    // the minus sign. The turn of -120 is one wheel notch and has no part in the expected
    // position.
    session.then([] { platform::injectMouseWheel(g_hDlg, 11 + 332 + 25, 163 + 169 - 40, -120); });
    session.then([] {
        EXPECT_EQ(g_cursorX, 25);
        EXPECT_EQ(g_cursorY, 40);
        press(IDC_QUIT);
    });
    EXPECT_EQ(session.run(), 0);
}

TEST_F(ShellTest, AClickOffThePictureStillMovesTheStart)
{
    ShellSession session;
    session.then([] { post(WM_LBUTTONDOWN, MAKELPARAM(30, 20)); });
    session.then([] {
        // The mapping is not clamped to the picture: client (30, 20) becomes world (-313, 312),
        // outside the drawing area.
        EXPECT_EQ(g_start, Vector(30 - 332 - 11, 169 - 20 + 163, 0));
        press(IDC_QUIT);
    });
    EXPECT_EQ(session.run(), 0);
}

TEST_F(ShellTest, ClearFlashesBlackUntilTheFrameThatFollows)
{
    ShellSession session;
    session.recordFrames();
    std::size_t before = 0;
    // Ensures that a normal frame exists before the click, because frames()[before - 1] is read
    // below.
    session.then([] { PostMessageA(g_hDlg, WM_NULL, 0, 0); });
    session.then([&] {
        before = session.frameCount();
        press(IDC_CLEAR);
    });
    session.then([&] {
        // One click presents two frames: the black one at index before, then the redrawn world,
        // which must equal the picture from before the click.
        ASSERT_EQ(session.frameCount(), before + 2);
        const platform::Image& black = session.frames()[before];
        EXPECT_TRUE(testing_support::pixelsOtherThan(black, 0x000000).empty());
        EXPECT_TRUE(session.frames()[before + 1].pixels == session.frames()[before - 1].pixels);
        press(IDC_QUIT);
    });
    EXPECT_EQ(session.run(), 0);
}

TEST_F(ShellTest, CheckTamrelScattersNewObstaclesAroundTheSameStartAndGoal)
{
    ShellSession session;
    std::vector<Vector> firstCorners;
    session.then([&] {
        firstCorners = allCorners();
        post(WM_LBUTTONDOWN, clientPointOf(-250, 10));
    });
    session.then([&] { press(IDC_NEW_OBSTACLES); });
    session.then([&] {
        EXPECT_NE(allCorners(), firstCorners);
        // One node for each polygon corner, plus the start and the goal.
        EXPECT_EQ(g_nodes.getLength(), static_cast<int>(allCorners().size()) + 2);
        EXPECT_GE(g_polys.getLength(), 8);
        EXPECT_LE(g_polys.getLength(), 20);
        EXPECT_EQ(g_start, Vector(-250, 10, 0));
        EXPECT_EQ(g_goal, Vector(200, 0, 0));
        press(IDC_QUIT);
    });
    EXPECT_EQ(session.run(), 0);
}

TEST_F(ShellTest, QuitEscapeAndTheCloseBoxEndWithCodeZero)
{
    const std::function<void()> ways[] = {
        [] { press(IDC_QUIT); },
        [] { platform::injectKey(g_hDlg, VK_ESCAPE, true, false); },
        [] { PostMessageA(g_hDlg, WM_CLOSE, 0, 0); },
    };
    for (const auto& way : ways) {
        // The previous pass ended the program and emptied its globals, so each way of quitting
        // needs a fresh state.
        testing_support::resetProgramState();
        ShellSession session;
        session.then(way);
        EXPECT_EQ(session.run(), 0);
        EXPECT_EQ(g_canvas, nullptr);
        EXPECT_EQ(g_polys.getLength(), 0);
        EXPECT_EQ(g_nodes.getLength(), 0);
        EXPECT_EQ(platform::liveGdiObjectCount(), 0u);
    }
}

TEST_F(ShellTest, MessagesAfterQuitChangeNothing)
{
    ShellSession session;
    session.then([&] {
        // All five messages are posted in one step, so the later four are already waiting behind
        // the quit when it is handled.
        press(IDC_QUIT);
        post(WM_LBUTTONDOWN, clientPointOf(10, 10));
        post(WM_MOUSEMOVE, clientPointOf(20, 20));
        press(IDC_NEW_OBSTACLES);
        press(IDC_CLEAR);
    });
    // Read before run(), so the equality below means that neither the quit nor the messages behind
    // it produced a frame.
    const std::size_t framesAtStart = session.frameCount();
    EXPECT_EQ(session.run(), 0);
    EXPECT_EQ(g_start, Vector(-200, 0, 0));
    EXPECT_EQ(g_cursorX, 0);
    EXPECT_EQ(g_polys.getLength(), 0);
    EXPECT_EQ(session.frameCount(), framesAtStart);
}

TEST_F(ShellTest, AFailingGetMessageEndsWithMinusOne)
{
    // No steps are queued, so nothing asks the program to quit. GetMessage returns -1 on an error
    // and 0 for WM_QUIT; the exit code must keep the two apart.
    ShellSession session;
    EXPECT_EQ(session.run(), -1);
}

} // namespace
