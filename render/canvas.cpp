/*
 * Draws into a 32-bit bitmap selected into a memory device context, so the window changes only
 * when present() copies the picture across. Both constructors settle width and height before
 * makeBitmap(), which sizes the bitmap from them. Plotting takes world coordinates, while
 * pixelAt() and capture() read device ones.
 */
#include "render/canvas.h"

Canvas::Canvas(HWND window) : window(window)
{
    HDC windowDC = GetDC(window);
    // Zeroed first, so that a failing GetClientRect leaves a size of 0 by 0 instead of
    // indeterminate values.
    fillRect = RECT{0, 0, 0, 0};
    GetClientRect(window, &fillRect);
    width = static_cast<int>(fillRect.right - fillRect.left);
    height = static_cast<int>(fillRect.bottom - fillRect.top);
    halfWidth = width / 2;
    halfHeight = height / 2;
    makeBitmap(windowDC);
    ReleaseDC(window, windowDC);
}

Canvas::Canvas(int width, int height)
    : width(width), height(height), halfWidth(width / 2), halfHeight(height / 2), fillRect{0, 0, width, height},
      window(nullptr)
{
    makeBitmap(nullptr);
}

void Canvas::makeBitmap(HDC compatibleWith)
{
    memDC = CreateCompatibleDC(compatibleWith);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // Positive: the rows are stored bottom-up; every write goes through the
    // device context, which addresses row 0 at the top.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dib = CreateDIBSection(memDC, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    previousObject = SelectObject(memDC, dib);
}

Canvas::~Canvas()
{
    // A bitmap cannot be deleted while a device context still has it selected, so the earlier
    // object goes back in first.
    SelectObject(memDC, previousObject);
    DeleteObject(dib);
    DeleteDC(memDC);
}

void Canvas::clear(COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    fillRect = RECT{0, 0, width, height};
    FillRect(memDC, &fillRect, brush);
    DeleteObject(brush);
}

void Canvas::present()
{
    if (window == nullptr) {
        return;
    }
    HDC windowDC = GetDC(window);
    BitBlt(windowDC, 0, 0, width, height, memDC, 0, 0, SRCCOPY);
    ReleaseDC(window, windowDC);
}

COLORREF Canvas::pixelAt(int deviceX, int deviceY) const
{
    return GetPixel(memDC, deviceX, deviceY);
}

PixelImage Canvas::capture() const
{
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows run from the top, each left to right: pixel (x, y) lands at index y * width +
            // x.
            image.pixels.push_back(pixelAt(x, y));
        }
    }
    return image;
}

void Canvas::plot(int x, int y, COLORREF colour)
{
    if (insideWorldWindow(x, y)) {
        // With a canvas of 664 by 339 the halves are 332 and 169: world (-332, 169) becomes device
        // (0, 0).
        SetPixel(memDC, x + halfWidth, halfHeight - y, colour);
    }
}

void Canvas::plotUnclipped(int x, int y, COLORREF colour)
{
    SetPixel(memDC, x + halfWidth, halfHeight - y, colour);
}
