/*
 * Compares two images exactly and stops at the first mismatch, of size or of pixel. The failure
 * text is gathered in one stream, to which writeBoth adds the paths of the image files it saved.
 */
#include "tests/support/frame_compare.h"

#include <cstdio>
#include <sstream>

#include "files/png_file.h"

namespace testing_support {
namespace {

std::string colourText(COLORREF colour)
{
    // Room for "0x", up to eight hex digits and the terminator. A COLORREF keeps red in its low
    // byte, so pure red prints as 0x0000FF.
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
    return text;
}

void writeBoth(const PixelImage& actual, const PixelImage& expected, const std::string& name,
               std::ostream& message)
{
    std::string error;
    // A path is listed only once its file is written; a failed write leaves the comparison's
    // result as it was.
    for (const auto& [image, suffix] : {std::pair{&actual, ".actual.png"}, std::pair{&expected, ".expected.png"}}) {
        const std::string path = name + suffix;
        if (png_file::writeFile(path, *image, error)) {
            message << "\n  wrote " << path;
        }
    }
}

} // namespace

::testing::AssertionResult framesEqual(const PixelImage& actual, const PixelImage& expected,
                                       const std::string& name)
{
    std::ostringstream message;
    // Sizes are settled first, so the loops below stay inside both images.
    if (actual.width != expected.width || actual.height != expected.height) {
        message << "size " << actual.width << "x" << actual.height << ", expected " << expected.width << "x"
                << expected.height;
        writeBoth(actual, expected, name, message);
        return ::testing::AssertionFailure() << message.str();
    }
    // Goes row by row: with differences at (0, 1) and (5, 0), the one reported is (5, 0).
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.at(x, y) != expected.at(x, y)) {
                message << "first difference at device pixel (" << x << ", " << y << "): "
                        << colourText(actual.at(x, y)) << ", expected " << colourText(expected.at(x, y));
                writeBoth(actual, expected, name, message);
                return ::testing::AssertionFailure() << message.str();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace testing_support
