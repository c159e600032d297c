// The whole frame of a small fixed world, compared pixel for pixel with the
// picture kept beside this file. Set TAMREL_UPDATE_GOLDEN=1 to write it anew
// after a deliberate change, and look at it before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/program_graph.h"
#include "app/program_world.h"
#include "app/frame.h"
#include "app/globals.h"
#include "render/canvas.h"
#include "tests/support/frame_compare.h"
#include "tests/support/surface.h"
#include "tests/support/world_fixture.h"
#include "files/png_file.h"

namespace {

using testing_support::addPolygon;

class GoldenFrameTest : public testing_support::WorldTest {};

TEST_F(GoldenFrameTest, SmallWorldFrameIsUnchanged)
{
    testing_support::TestWindow window(160, 100);
    addPolygon({{-40, 10}, {-20, 10}, {-30, 30}});
    addPolygon({{10, -30}, {30, -30}, {30, -10}, {10, -10}});
    g_start = Vector(-60, -5, 0);
    g_goal = Vector(60, 5, 0);
    g_cursorX = 0;
    g_cursorY = 20;
    g_canvas = new Canvas(window.handle());
    buildGraph();
    renderFrame();
    const platform::Image frame = platform::presentedImage(window.handle());

    const std::string golden = std::string(TAMREL_TEST_DATA) + "/app/golden/small_world.png";
    std::string error;
    if (std::getenv("TAMREL_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(png_file::writeFile(golden, frame, error)) << error;
    }
    const auto expected = png_file::readFile(golden, error);
    ASSERT_TRUE(expected.has_value()) << golden << ": " << error;
    EXPECT_TRUE(testing_support::framesEqual(frame, *expected, "small_world"));
}

} // namespace
