// Reading and writing frames as 8-bit RGB PNG files, with stb's image
// libraries (Debian's libstb-dev), which the Windows build compiles too, so
// that both builds write the same bytes for the same pixels.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/pixel_image.h"

namespace png_file {

// Writes the image (COLORREF pixels, 0x00BBGGRR) as 8-bit RGB. False, with the
// reason in `error`, when the image is empty or the stream fails.
bool write(std::FILE* stream, const PixelImage& image, std::string& error);
// The same bytes, in memory; empty, with the reason in `error`, when the
// image is empty.
std::vector<unsigned char> encode(const PixelImage& image, std::string& error);
bool writeFile(const std::string& path, const PixelImage& image, std::string& error);

// Reads an 8-bit PNG back into COLORREF pixels (an alpha channel is dropped).
std::optional<PixelImage> readFile(const std::string& path, std::string& error);

} // namespace png_file
