// Exact comparison of two frames, naming the first pixel that differs.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/pixel_image.h"

namespace testing_support {

// Success when both images have the same size and pixels. Otherwise the
// message names the first differing pixel with both colours, and both images
// are written beside the test run as <name>.actual.png and <name>.expected.png.
::testing::AssertionResult framesEqual(const PixelImage& actual, const PixelImage& expected,
                                       const std::string& name);

} // namespace testing_support
