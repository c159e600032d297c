// The overlays of tamrel-scene's frame (--overlay shortest, --walk-steps K)
// held to pixels worked out here, over the frame the tool draws without an
// overlay: from the routes' points and links as --json gives them, with this
// file's own line and circle rasterising, so that a missing step, a missing
// link or a line of the wrong width changes a pixel.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "render/palette.h"
#include "tests/support/frame_compare.h"
#include "tests/support/world_fixture.h"
#include "files/png_file.h"
#include "tools/scene/scene_tool.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Point {
    double x;
    double y;
};

// A frame as the overlays should leave it: pixels written in world units,
// the origin at (width / 2, height / 2), y up.
class ExpectedFrame {
public:
    explicit ExpectedFrame(PixelImage frame) : image(std::move(frame)), half{image.width / 2, image.height / 2} {}

    const PixelImage& pixels() const { return image; }

    // From a to b, both ends included: along the longer component one pixel
    // a step, the other at k / steps of its way, the fraction truncated
    // toward zero; the points are first truncated to whole units. A pixel is
    // written only inside the world window, whose left column and top row
    // are inside and whose right column and bottom row are not.
    void line(Point a, Point b, COLORREF colour)
    {
        const int x0 = static_cast<int>(a.x);
        const int y0 = static_cast<int>(a.y);
        const int dx = static_cast<int>(b.x) - x0;
        const int dy = static_cast<int>(b.y) - y0;
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int k = 0; k < steps; ++k) {
            clipped(x0 + k * dx / steps, y0 + k * dy / steps, colour);
        }
        clipped(x0 + dx, y0 + dy, colour);
    }

    // Two pixels wide: the line again one pixel further across the axis it
    // steps along (to the right of a steep line, above a flat one), both on
    // the whole units the points truncate to.
    void wideLine(Point a, Point b, COLORREF colour)
    {
        const Point from{std::trunc(a.x), std::trunc(a.y)};
        const Point to{std::trunc(b.x), std::trunc(b.y)};
        line(from, to, colour);
        const bool steep = std::abs(to.y - from.y) > std::abs(to.x - from.x);
        const Point across{steep ? 1.0 : 0.0, steep ? 0.0 : 1.0};
        line({from.x + across.x, from.y + across.y}, {to.x + across.x, to.y + across.y}, colour);
    }

    // The ring around a node: every pixel whose distance from the centre
    // rounds to the radius, one pixel thick in each octant, written anywhere
    // on the bitmap.
    void ring(Point centre, int radius, COLORREF colour)
    {
        const int cx = static_cast<int>(centre.x);
        const int cy = static_cast<int>(centre.y);
        // Each octant from the top: x grows by one a pixel, and y steps
        // down when the midpoint between y and y - 1 lies outside.
        for (int i = 0, j = radius; j >= i; ++i) {
            for (const auto& [px, py] : {std::pair{i, j}, {-i, j}, {i, -j}, {-i, -j}, {j, i}, {-j, i}, {j, -i}, {-j, -i}}) {
                unclipped(cx + px, cy + py, colour);
            }
            const double across = (i + 1.0) * (i + 1.0);
            const double down = (j - 0.5) * (j - 0.5);
            if (radius * radius - (across + down) <= 0) {
                --j;
            }
        }
    }

private:
    void clipped(int x, int y, COLORREF colour)
    {
        if (x >= -half.x && x < half.x && y > -half.y && y <= half.y) {
            unclipped(x, y, colour);
        }
    }

    void unclipped(int x, int y, COLORREF colour)
    {
        const int column = x + half.x;
        const int row = half.y - y;
        if (column >= 0 && column < image.width && row >= 0 && row < image.height) {
            image.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width)
                         + static_cast<std::size_t>(column)] = colour;
        }
    }

    PixelImage image;
    struct {
        int x;
        int y;
    } half;
};

// Small hand-made worlds: steep, flat and diagonal links, routes of several
// steps, a walk that does not arrive, and points off whole units near an
// axis, where a point moved by a pixel truncates to the same pixel.
struct OverlayWorld {
    const char* name;
    const char* text;
};

const OverlayWorld WORLDS[] = {
    {"a square and a triangle", R"({"start": [-100, 0], "goal": [100, 0],
        "polygons": [[[-50, -50], [50, -50], [50, 50], [-50, 50]], [[-20, 70], [20, 70], [0, 100]]]})"},
    {"a tall wall", R"({"start": [-150, -120], "goal": [160, 130],
        "polygons": [[[-30, -140], [10, -140], [10, 120], [-30, 120]]]})"},
    {"two walls", R"({"start": [-250, 0], "goal": [250, 10],
        "polygons": [[[-150, -100], [-120, -100], [-120, 140], [-150, 140]],
                     [[60, -150], [100, -150], [100, 90], [60, 90]]]})"},
    {"a walk that would walk back", R"({"start": [-40, 0], "goal": [60, 0],
        "polygons": [[[0, -100], [20, -100], [20, 100], [0, 100]]]})"},
    {"lines just left of an axis", R"({"start": [-0.5, -130.25], "goal": [-0.75, 125.5],
        "polygons": [[[-0.9, -20.5], [40.3, -20.5], [40.3, 20.5], [-0.9, 20.5]]]})"},
};

class OverlayPixelsTest : public testing_support::WorldTest, public ::testing::WithParamInterface<OverlayWorld> {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Another run of the suite on the machine has a folder of its own.
        std::string name = std::string("overlay-") + std::to_string(getpid()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder = fs::path(::testing::TempDir()) / name;
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file("world.json"), std::ios::binary) << GetParam().text;
        ASSERT_EQ(tool({"--world", file("world.json"), "--json", file("scene.json"), "--png", file("plain.png")}), 0);
        std::ifstream in(file("scene.json"));
        scene = json::parse(in);
        plain = picture("plain.png");
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        WorldTest::TearDown();
    }

    std::string file(const std::string& name) const { return (folder / name).string(); }

    static int tool(const std::vector<std::string>& args)
    {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        const int code = scene::runSceneTool(args, in, out, err);
        EXPECT_EQ(code, 0) << err.str();
        return code;
    }

    PixelImage picture(const std::string& name) const
    {
        std::string error;
        std::optional<PixelImage> image = png_file::readFile(file(name), error);
        EXPECT_TRUE(image.has_value()) << error;
        return image.value_or(PixelImage{});
    }

    Point node(int index) const
    {
        const json& n = scene["nodes"][static_cast<std::size_t>(index)];
        return {n["x"].get<double>(), n["y"].get<double>()};
    }

    std::vector<int> route(const json& nodes) const { return nodes.get<std::vector<int>>(); }

    fs::path folder;
    json scene;
    PixelImage plain;
};

TEST_P(OverlayPixelsTest, TheShortestRouteIsTwoPixelsWideAlongEveryLink)
{
    const std::vector<int> shortest = route(scene["shortest"]["route"]);
    ASSERT_GE(shortest.size(), 2u);
    ASSERT_EQ(tool({"--world", file("world.json"), "--overlay", "shortest", "--png", file("shortest.png")}), 0);
    ExpectedFrame expected(plain);
    for (std::size_t k = 1; k < shortest.size(); ++k) {
        expected.wideLine(node(shortest[k - 1]), node(shortest[k]), OVERLAY_COLOUR);
    }
    EXPECT_TRUE(testing_support::framesEqual(picture("shortest.png"), expected.pixels(), file("shortest")));
}

// After K steps: the links of the node the walk stands on (teal), the steps
// taken (purple, two pixels wide), the link it takes next (magenta, two
// pixels wide) while one is left, and a ring of radius 6 around the node, in
// that order; a walk past its end stands at its end.
TEST_P(OverlayPixelsTest, TheWalkAfterEachStepShowsItsStepsItsLinksAndItsNextLink)
{
    const std::vector<int> walk = route(scene["route"]);
    ASSERT_GE(walk.size(), 2u);
    const int last = static_cast<int>(walk.size()) - 1;
    for (int steps = 0; steps <= last + 1; ++steps) {
        SCOPED_TRACE("after " + std::to_string(steps) + " steps");
        const std::string name = "walk-" + std::to_string(steps);
        ASSERT_EQ(tool({"--world", file("world.json"), "--walk-steps", std::to_string(steps), "--png",
                        file(name + ".png")}),
                  0);
        const int at = std::min(steps, last);
        const Point here = node(walk[static_cast<std::size_t>(at)]);
        ExpectedFrame expected(plain);
        for (const json& link : scene["links"][static_cast<std::size_t>(walk[static_cast<std::size_t>(at)])]) {
            expected.line(here, node(link["target"].get<int>()), WALK_LINK_COLOUR);
        }
        for (int k = 1; k <= at; ++k) {
            expected.wideLine(node(walk[static_cast<std::size_t>(k - 1)]), node(walk[static_cast<std::size_t>(k)]),
                              WALK_COLOUR);
        }
        if (at < last) {
            expected.wideLine(here, node(walk[static_cast<std::size_t>(at + 1)]), WALK_NEXT_COLOUR);
        }
        expected.ring(here, 6, WALK_COLOUR);
        EXPECT_TRUE(testing_support::framesEqual(picture(name + ".png"), expected.pixels(), file(name)));
    }
}

INSTANTIATE_TEST_SUITE_P(HandMadeWorlds, OverlayPixelsTest, ::testing::ValuesIn(WORLDS),
                         [](const ::testing::TestParamInfo<OverlayWorld>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
