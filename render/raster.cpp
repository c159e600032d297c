// The line, circle and axis primitives of the canvas.
#include "render/canvas.h"

#include <algorithm>

int absInt(int v)
{
    return v < 0 ? -v : v;
}

int signStep(int v)
{
    return v < 0 ? -1 : 1;
}

namespace {

// The offsets trunc(k * delta / steps) along a line, for k = 0, 1, 2, ...,
// kept as a quotient and a remainder so that no step divides. `steps` is the
// larger magnitude of the two components, so the remainder wraps at most
// once per step; the sign of delta turns the floor of the magnitudes into the
// truncation toward zero that the division would give.
class TruncatedOffset {
public:
    TruncatedOffset(int delta, int steps) : sign(signStep(delta)), increment(absInt(delta)), divisor(absInt(steps)) {}

    // sign * quotient, kept up to date so that no step multiplies.
    int value() const { return offset; }

    // Jumps to step k with one division.
    void skipTo(long long k)
    {
        const long long travelled = k * increment;
        offset = sign * static_cast<int>(travelled / divisor);
        remainder = static_cast<int>(travelled % divisor);
    }

    void advance()
    {
        remainder += increment;
        if (remainder >= divisor) {
            remainder -= divisor;
            offset += sign;
        }
    }

private:
    int sign;
    int increment;
    int divisor;
    int offset = 0;
    int remainder = 0;
};

// The steps k in [0, count) whose coordinate from + k * step (step +1 or -1)
// lies in [low, high]; empty when first > last.
struct StepRange {
    long long first;
    long long last;
};

StepRange stepsWithin(int from, int step, int count, int low, int high)
{
    StepRange range{0, static_cast<long long>(count) - 1};
    const long long start = from;
    if (step > 0) {
        range.first = std::max(range.first, low - start);
        range.last = std::min(range.last, high - start);
    } else {
        range.first = std::max(range.first, start - high);
        range.last = std::min(range.last, start - low);
    }
    return range;
}

struct Window {
    int minX;
    int maxX;
    int minY;
    int maxY;
};

// Walks the pixels of a line: along the larger component one pixel a step,
// the other at trunc(k * delta / steps). Steps whose larger component falls
// outside the window are passed over, since no pixel of theirs could be
// written; the last pixel is left to the caller.
template <typename Plot>
void walkLine(int x0, int y0, int x1, int y1, const Window& window, Plot plot)
{
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    // The divisor is the larger component; no step is taken when it is zero.
    if (dx == 0 && dy == 0) {
        return;
    }
    if (absInt(dy) > absInt(dx)) {
        const int step = signStep(dy);
        const StepRange steps = stepsWithin(y0, step, absInt(dy), window.minY, window.maxY);
        TruncatedOffset offset(dx, dy);
        offset.skipTo(steps.first);
        int y = y0 + static_cast<int>(steps.first) * step;
        for (long long k = steps.first; k <= steps.last; ++k) {
            plot(x0 + offset.value(), y);
            offset.advance();
            y += step;
        }
    } else {
        const int step = signStep(dx);
        const StepRange steps = stepsWithin(x0, step, absInt(dx), window.minX, window.maxX);
        TruncatedOffset offset(dy, dx);
        offset.skipTo(steps.first);
        int x = x0 + static_cast<int>(steps.first) * step;
        for (long long k = steps.first; k <= steps.last; ++k) {
            plot(x, y0 + offset.value());
            offset.advance();
            x += step;
        }
    }
}

} // namespace

bool Canvas::insideWorldWindow(int x, int y) const
{
    return x >= -halfWidth && x < halfWidth && y > -halfHeight && y <= halfHeight;
}

void Canvas::drawLine(int x0, int y0, int x1, int y1, COLORREF colour)
{
    // Every pixel of a line lies between its ends, so when both ends are in
    // the world window no pixel needs the window test.
    const Window window{-halfWidth, halfWidth - 1, 1 - halfHeight, halfHeight};
    if (insideWorldWindow(x0, y0) && insideWorldWindow(x1, y1)) {
        // Walked in device coordinates, which picks the same pixels: the
        // mapping flips y, and truncation toward zero is symmetric,
        // trunc(-v) = -trunc(v). Held in locals, the device context is not
        // read again after every pixel, as the canvas's int fields would be
        // (a pixel store may alias them).
        HDC dc = memDC;
        const Window device{0, width - 1, 0, height - 1};
        walkLine(x0 + halfWidth, halfHeight - y0, x1 + halfWidth, halfHeight - y1, device,
                 [dc, colour](int x, int y) { SetPixel(dc, x, y, colour); });
    } else {
        walkLine(x0, y0, x1, y1, window, [this, colour](int x, int y) { plot(x, y, colour); });
    }
    plot(x1, y1, colour);
}

void Canvas::drawSegment(Vector from, Vector to, COLORREF colour)
{
    drawLine(static_cast<int>(from.getX()), static_cast<int>(from.getY()), static_cast<int>(to.getX()),
             static_cast<int>(to.getY()), colour);
}

void Canvas::drawCircle(int cx, int cy, int radius, COLORREF colour)
{
    const int rr = radius * radius;
    int i = 0;
    int j = radius;
    // d = rr - ((i + 1)^2 + (j - 0.5)^2), in double precision.
    auto decision = [rr](int i, int j) {
        const double across = static_cast<double>(i + 1) * static_cast<double>(i + 1);
        const double down = (j - 0.5) * (j - 0.5);
        return rr - (across + down);
    };
    double d = decision(i, j);
    while (j >= i) {
        plotUnclipped(cx + i, cy + j, colour);
        plotUnclipped(cx - i, cy + j, colour);
        plotUnclipped(cx + i, cy - j, colour);
        plotUnclipped(cx - i, cy - j, colour);
        plotUnclipped(cx + j, cy + i, colour);
        plotUnclipped(cx - j, cy + i, colour);
        plotUnclipped(cx + j, cy - i, colour);
        plotUnclipped(cx - j, cy - i, colour);
        if (!(d > 0)) {
            j = j - 1;
        }
        i = i + 1;
        d = decision(i, j);
    }
}

void Canvas::drawCircleAt(Vector centre, int radius, COLORREF colour)
{
    drawCircle(static_cast<int>(centre.getX()), static_cast<int>(centre.getY()), radius, colour);
}

void Canvas::drawAxes(COLORREF colour, int step)
{
    for (int i = -halfWidth; i <= halfWidth; ++i) {
        if (i % step == 0) {
            plot(i, 0, colour);
        }
    }
    for (int i = -halfHeight; i < halfHeight; ++i) {
        if (i % step == 0) {
            plot(0, i, colour);
        }
    }
}
