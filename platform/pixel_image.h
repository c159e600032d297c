// A frame as pixels: COLORREF values (0x00BBGGRR), row by row from the top.
// The Windows build has it too, beside the system's own windows.h.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};
