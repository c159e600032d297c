// The line, circle and axis primitives of the canvas.
#include "render/canvas.h"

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

    int value() const { return sign * quotient; }

    // Without a branch: whether the remainder wraps follows the slope's
    // digits, which no branch predictor guesses.
    void advance()
    {
        remainder += increment;
        const int wraps = remainder >= divisor ? 1 : 0;
        remainder -= wraps * divisor;
        quotient += wraps;
    }

private:
    int sign;
    int increment;
    int divisor;
    int quotient = 0;
    int remainder = 0;
};

} // namespace

namespace {

// Walks the pixels of a line: along the larger component one pixel a step, the
// other at trunc(k * delta / steps). The last pixel is left to the caller.
template <typename Plot>
void walkLine(int x0, int y0, int x1, int y1, Plot plot)
{
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    // The divisor is the larger component, and the loop does not run when it
    // is zero.
    if (absInt(dy) > absInt(dx)) {
        TruncatedOffset offset(dx, dy);
        for (int y = y0; y != y1; y += signStep(dy)) {
            plot(x0 + offset.value(), y);
            offset.advance();
        }
    } else {
        TruncatedOffset offset(dy, dx);
        for (int x = x0; x != x1; x += signStep(dx)) {
            plot(x, y0 + offset.value());
            offset.advance();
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
    if (insideWorldWindow(x0, y0) && insideWorldWindow(x1, y1)) {
        walkLine(x0, y0, x1, y1, [this, colour](int x, int y) { plotUnclipped(x, y, colour); });
    } else {
        walkLine(x0, y0, x1, y1, [this, colour](int x, int y) { plot(x, y, colour); });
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
