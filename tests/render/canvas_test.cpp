/*
 * Draws on a Canvas attached to a test window, presents it, and compares the pixels that differ
 * from the white background with an expected set. Expected sets are in world coordinates, with the
 * origin at half the width and height and y growing upward; device coordinates count from the top
 * left. Drawings add up until open() makes a new window and canvas, so tests reopen between
 * shapes. Lines are also checked at random against a second, simple implementation kept here.
 */
#include "render/canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/inspection.h"
#include "tests/support/surface.h"

namespace {

using testing_support::PixelSet;
using testing_support::TestWindow;

constexpr COLORREF WHITE = 0xFFFFFF;
// Three different bytes, so a swap of colour channels would show up in the comparisons.
constexpr COLORREF INK = 0x123456;

// A canvas on a window of the given size, cleared to white.
class CanvasTest : public ::testing::Test {
protected:
    void open(int width, int height)
    {
        // The old canvas goes before the window it was built on is replaced.
        canvas.reset();
        window = std::make_unique<TestWindow>(width, height);
        canvas = std::make_unique<Canvas>(window->handle());
        canvas->clear(WHITE);
    }

    // The world positions of the pixels drawn, as the presented image shows them.
    PixelSet drawn()
    {
        // Drawing is checked through the window's image, so it has to be presented first.
        canvas->present();
        PixelSet world;
        for (const auto& [x, y] : testing_support::pixelsOtherThan(platform::presentedImage(window->handle()), WHITE)) {
            // Turns device into world positions: on the default 40 by 30 canvas, device (0, 0) is
            // world (-20, 15) and device (20, 15) is the origin.
            world.insert({x - canvas->getHalfWidth(), canvas->getHalfHeight() - y});
        }
        return world;
    }

    COLORREF presentedAt(int deviceX, int deviceY)
    {
        canvas->present();
        HDC dc = GetDC(window->handle());
        const COLORREF colour = GetPixel(dc, deviceX, deviceY);
        ReleaseDC(window->handle(), dc);
        return colour;
    }

    // Defined further down, after definedLine, which it calls.
    void expectLinesAsDefined(unsigned seed, int lines, int startRange);

    void SetUp() override { open(40, 30); }
    void TearDown() override
    {
        // Canvas first, then its window; the counts below hold only once both have let go of their
        // objects.
        canvas.reset();
        window.reset();
        EXPECT_EQ(platform::liveGdiObjectCount(), 0u);
        EXPECT_EQ(platform::liveDeviceContextCount(), 0u);
    }

    std::unique_ptr<TestWindow> window;
    std::unique_ptr<Canvas> canvas;
};

TEST_F(CanvasTest, PlotClipsToTheAsymmetricWorldWindow)
{
    open(664, 339);
    EXPECT_EQ(canvas->getHalfWidth(), 332);
    // 339 / 2 truncates to 169. The window plot accepts is therefore x from -332 to 331 and y from
    // -168 to 169, which excludes the second and third points below.
    EXPECT_EQ(canvas->getHalfHeight(), 169);
    canvas->plot(-332, 169, INK);
    canvas->plot(332, 0, INK);
    canvas->plot(0, -169, INK);
    canvas->plot(331, -168, INK);
    EXPECT_EQ(presentedAt(0, 0), INK);
    // World (331, -168) lies at column 331 + 332 = 663 and row 169 + 168 = 337.
    EXPECT_EQ(presentedAt(663, 337), INK);
    EXPECT_EQ(drawn(), (PixelSet{{-332, 169}, {331, -168}}));
    // The bottom device row of an odd height is never reached by plot.
    for (int x = -400; x <= 400; ++x) {
        // Runs from well below the window up to its lowest row, y = -168. That row is filled,
        // while device row 338, which is y = -169, stays white.
        for (int y = -175; y <= -168; ++y) {
            canvas->plot(x, y, INK);
        }
    }
    EXPECT_EQ(presentedAt(100, 337), INK);
    EXPECT_EQ(presentedAt(100, 338), WHITE);
}

TEST_F(CanvasTest, PlotUnclippedReachesEveryPixelOfTheBitmap)
{
    open(21, 11);
    // Half sizes are 10 and 5, so this lands in device column 20, the last of 21.
    canvas->plotUnclipped(10, 0, INK);   // column halfWidth, outside plot's window
    canvas->plotUnclipped(0, -5, INK);   // the last device row
    canvas->plotUnclipped(11, 0, INK);   // off the bitmap: dropped
    canvas->plotUnclipped(0, -6, INK);   // off the bitmap: dropped
    EXPECT_EQ(drawn(), (PixelSet{{10, 0}, {0, -5}}));
}

struct LineCase {
    int x0, y0, x1, y1;
    PixelSet pixels;
};

TEST_F(CanvasTest, LinesInterpolateWithTruncation)
{
    // A line and its reverse can differ, because truncation pulls toward the starting point. From
    // (0, 0) to (5, 2), x = 3 gives 3 * 2 / 5 = 1; from (5, 2) back, x = 3 gives 2 + (-2 * -2) /
    // -5 = 2.
    const LineCase cases[] = {
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}}},
        {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
        {1, 3, 0, 0, {{1, 3}, {1, 2}, {1, 1}, {0, 0}}},
        {4, 4, 4, 4, {{4, 4}}},
        {-2, -2, 2, 2, {{-2, -2}, {-1, -1}, {0, 0}, {1, 1}, {2, 2}}},
        {3, -1, -3, -1, {{3, -1}, {2, -1}, {1, -1}, {0, -1}, {-1, -1}, {-2, -1}, {-3, -1}}},
    };
    for (const LineCase& c : cases) {
        open(40, 30);
        canvas->drawLine(c.x0, c.y0, c.x1, c.y1, INK);
        EXPECT_EQ(drawn(), c.pixels) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
}

// The line's pixels as its definition gives them: along the larger component,
// the other at ((k * delta) / steps) with the division truncating toward zero.
PixelSet definedLine(int x0, int y0, int x1, int y1, int halfWidth, int halfHeight)
{
    PixelSet pixels;
    const auto plot = [&](int x, int y) {
        // The same uneven window as Canvas::plot: the left column and top row are in, x =
        // halfWidth and y = -halfHeight are out.
        if (x >= -halfWidth && x < halfWidth && y > -halfHeight && y <= halfHeight) {
            pixels.insert({x, y});
        }
    };
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    // Equal lengths go to the x branch. Neither branch divides by zero: here dy is larger than
    // another magnitude, and the other loop does not run when dx is 0.
    if (std::abs(dy) > std::abs(dx)) {
        for (int y = y0; y != y1; y += dy < 0 ? -1 : 1) {
            plot(x0 + ((y - y0) * dx) / dy, y);
        }
    } else {
        for (int x = x0; x != x1; x += dx < 0 ? -1 : 1) {
            plot(x, y0 + ((x - x0) * dy) / dx);
        }
    }
    // Both loops stop short of the end point. Adding it here also gives a line of zero length its
    // one pixel.
    plot(x1, y1);
    return pixels;
}

// Random lines on a 64 x 48 canvas, each starting within `startRange` of the
// origin and ending on or near the canvas, against their definition.
void CanvasTest::expectLinesAsDefined(unsigned seed, int lines, int startRange)
{
    // A fixed seed repeats the same lines on each run with the same C library.
    std::srand(seed);
    for (int i = 0; i < lines; ++i) {
        const int x0 = std::rand() % (2 * startRange + 1) - startRange;
        const int y0 = std::rand() % (2 * startRange + 1) - startRange;
        // Ends lie within -45 to 44 and -35 to 34, beyond the half sizes of 32 and 24, so some
        // lines leave the canvas.
        const int x1 = std::rand() % 90 - 45, y1 = std::rand() % 70 - 35;
        open(64, 48);
        canvas->drawLine(x0, y0, x1, y1, INK);
        // Stops at the first mismatch, with the line's ends in the message.
        ASSERT_EQ(drawn(), definedLine(x0, y0, x1, y1, 32, 24)) << x0 << "," << y0 << " to " << x1 << "," << y1;
    }
}

TEST_F(CanvasTest, EveryLineHasThePixelsOfItsDefinition)
{
    expectLinesAsDefined(3, 400, 45);
}

TEST_F(CanvasTest, LinesFromFarOffKeepThePixelsOfTheirDefinition)
{
    // The largest product in definedLine is about 30,045 * 30,035, or 902 million, which still
    // fits a 32-bit int.
    expectLinesAsDefined(4, 200, 30000);
}

TEST_F(CanvasTest, LinesAreClippedToTheWorldWindow)
{
    open(10, 10);
    canvas->drawLine(-8, 0, 8, 0, INK);
    PixelSet expected;
    // The half width is 5, so of the 17 columns from -8 to 8 the ten from -5 to 4 remain.
    for (int x = -5; x < 5; ++x) {
        expected.insert({x, 0});
    }
    EXPECT_EQ(drawn(), expected);
}

TEST_F(CanvasTest, SegmentsTruncateTheirEndsTowardZero)
{
    canvas->drawSegment(Vector(2.9, -2.9, 0), Vector(-0.5, 7.99, 0), INK);
    // Taken before open() discards this canvas. Rounding down would give -3 and -1 where
    // truncation gives -2 and 0.
    const PixelSet segment = drawn();
    open(40, 30);
    canvas->drawLine(2, -2, 0, 7, INK);
    EXPECT_EQ(segment, drawn());
}

TEST_F(CanvasTest, CirclesHaveTheirMidpointPixels)
{
    canvas->drawCircle(0, 0, 0, INK);
    EXPECT_EQ(drawn(), (PixelSet{{0, 0}}));

    open(40, 30);
    canvas->drawCircle(0, 0, 1, INK);
    EXPECT_EQ(drawn(), (PixelSet{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}));

    open(40, 30);
    canvas->drawCircle(3, -2, 2, INK);
    PixelSet radiusTwo;
    // Offsets from the centre, moved to (3, -2) in the loop.
    for (const auto& [x, y] : PixelSet{{0, 2}, {0, -2}, {2, 0}, {-2, 0}, {1, 2}, {-1, 2}, {1, -2},
                                       {-1, -2}, {2, 1}, {-2, 1}, {2, -1}, {-2, -1}}) {
        radiusTwo.insert({x + 3, y - 2});
    }
    EXPECT_EQ(drawn(), radiusTwo);

    open(40, 30);
    canvas->drawCircle(0, 0, -1, INK);
    // A negative radius draws nothing, unlike radius 0, which draws the centre.
    EXPECT_TRUE(drawn().empty());
}

TEST_F(CanvasTest, RadiusTenCircleHasFiftySixPixels)
{
    canvas->drawCircle(0, 0, 10, INK);
    const PixelSet pixels = drawn();
    EXPECT_EQ(pixels.size(), 56u);
    // One eighth of the circle, mirrored below. Six of its points have 8 mirror images, while (0,
    // 10) and (7, 7) have 4 each: 6 * 8 + 4 + 4 = 56. With the size checked too, no stray pixel
    // can pass.
    const PixelSet octant{{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 9}, {5, 9}, {6, 8}, {7, 7}};
    for (const auto& [x, y] : octant) {
        for (const auto& [px, py] : PixelSet{{x, y}, {-x, y}, {x, -y}, {-x, -y}, {y, x}, {-y, x}, {y, -x}, {-y, -x}}) {
            EXPECT_EQ(pixels.count({px, py}), 1u) << px << ", " << py;
        }
    }
}

TEST_F(CanvasTest, CirclesAreClippedOnlyToTheBitmap)
{
    open(20, 11);
    canvas->drawCircle(0, -5, 1, INK);
    // (0, -6) falls off the bitmap; (0, -5) is the bottom row plot never writes.
    EXPECT_EQ(drawn(), (PixelSet{{0, -4}, {1, -5}, {-1, -5}}));
    // World (-1, -5) in device terms: column 10 - 1, row 5 + 5.
    EXPECT_EQ(presentedAt(9, 10), INK);
}

TEST_F(CanvasTest, AxesAreDottedAtMultiplesOfTheStep)
{
    open(664, 339);
    canvas->drawAxes(INK, 10);
    PixelSet expected;
    // The multiples of 10 inside the window: x reaches from -332 to 331 and y from -168 to 169.
    // The origin belongs to both axes and counts once in the set.
    for (int x = -330; x <= 330; x += 10) {
        expected.insert({x, 0});
    }
    for (int y = -160; y <= 160; y += 10) {
        expected.insert({0, y});
    }
    EXPECT_EQ(drawn(), expected);
}

TEST_F(CanvasTest, ClearAndPresentShowOneColour)
{
    canvas->plot(1, 1, INK);
    // Has to overwrite the plotted pixel as well as the white background.
    canvas->clear(0x000000);
    canvas->present();
    const platform::Image image = platform::presentedImage(window->handle());
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 30);
    EXPECT_TRUE(testing_support::pixelsOtherThan(image, 0x000000).empty());
}

TEST(AbsAndSign, TreatZeroAsPositive)
{
    EXPECT_EQ(absInt(-3), 3);
    EXPECT_EQ(absInt(4), 4);
    // Zero steps forward, as in the line loops above, where a delta that is not negative counts
    // up.
    EXPECT_EQ(signStep(0), 1);
    EXPECT_EQ(signStep(-7), -1);
    EXPECT_EQ(signStep(7), 1);
}

} // namespace
