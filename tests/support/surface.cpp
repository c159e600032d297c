/*
 * Makes bare windows to draw on and collects the pixels of an image that differ from a background
 * colour.
 */
#include "tests/support/surface.h"

namespace testing_support {

// WS_POPUP alone gives no border or caption, so the window's size is also its client size.
TestWindow::TestWindow(int width, int height)
    : window(CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                             nullptr, nullptr))
{
}

TestWindow::~TestWindow()
{
    DestroyWindow(window);
}

PixelSet pixelsOtherThan(const platform::Image& image, COLORREF background)
{
    PixelSet pixels;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) != background) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

} // namespace testing_support
