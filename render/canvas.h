// The off-screen drawing surface in world coordinates and its raster
// primitives.
#pragma once

#include <windows.h>

#include "geometry/vector.h"
#include "platform/pixel_image.h"

// A 32-bit bitmap the size of the picture control's client area. The world
// origin lies at device pixel (halfWidth, halfHeight); world y grows upward,
// one unit per pixel. Every frame is drawn pixel by pixel, then copied onto
// the control in one transfer.
class Canvas {
public:
    explicit Canvas(HWND window);
    // A canvas of this size in memory alone, on no window: present() then
    // copies nothing. Frames drawn for a file or a library's caller.
    Canvas(int width, int height);
    ~Canvas();

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getHalfWidth() const { return halfWidth; }
    int getHalfHeight() const { return halfHeight; }

    // The whole bitmap takes the colour.
    void clear(COLORREF colour);
    // Copies the bitmap onto the control unchanged.
    void present();

    // Writes the pixel only inside the world window, which is asymmetric:
    // -halfWidth <= x < halfWidth and -halfHeight < y <= halfHeight.
    void plot(int x, int y, COLORREF colour);
    // Writes the pixel wherever it falls on the bitmap.
    void plotUnclipped(int x, int y, COLORREF colour);

    // An integer line by direct interpolation, clipped to the world window;
    // A to B and B to A can differ in their pixels.
    void drawLine(int x0, int y0, int x1, int y1, COLORREF colour);
    // drawLine between the points' x and y, truncated toward zero.
    void drawSegment(Vector from, Vector to, COLORREF colour);
    // A midpoint circle outline, clipped only to the bitmap.
    void drawCircle(int cx, int cy, int radius, COLORREF colour);
    void drawCircleAt(Vector centre, int radius, COLORREF colour);
    // Both axes dotted, one pixel at every multiple of step.
    void drawAxes(COLORREF colour, int step);

    // The pixel at a device position of the bitmap, and the whole bitmap, for
    // tools and tests.
    COLORREF pixelAt(int deviceX, int deviceY) const;
    PixelImage capture() const;

private:
    bool insideWorldWindow(int x, int y) const;
    void makeBitmap(HDC compatibleWith);

    HBITMAP dib;
    HDC memDC;
    HGDIOBJ previousObject;
    int width;
    int height;
    int halfWidth;
    int halfHeight;
    RECT fillRect;
    HWND window;
};

// -v for a negative v, v otherwise.
int absInt(int v);
// -1 for a negative v, +1 otherwise: signStep(0) is +1.
int signStep(int v);
