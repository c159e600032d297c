// Small windows of a chosen size on the headless core, for drawing tests.
#pragma once

#include <windows.h>

#include <set>
#include <utility>

#include "platform/inspection.h"

namespace testing_support {

// A top-level window whose client area is exactly width x height pixels.
class TestWindow {
public:
    TestWindow(int width, int height);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND handle() const { return window; }

private:
    HWND window;
};

using PixelSet = std::set<std::pair<int, int>>;

// The device positions of every pixel of an image that is not `background`.
PixelSet pixelsOtherThan(const platform::Image& image, COLORREF background);

} // namespace testing_support
