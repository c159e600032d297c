/*
 * Fills the global polygon array with repeatable worlds and opens a window to draw them in. Each
 * maker clears the array and seeds the random generator before its first draw, so the polygons do
 * not depend on which benchmark ran earlier.
 */
#include "bench/worlds.h"

#include <windows.h>

#include <cstdlib>

#include "app/program_world.h"
#include "app/globals.h"
#include "app/shell_layout.h"
#include "render/canvas.h"
#include "world/poly.h"
#include "world/world_rules.h"

namespace {

// The program's drawing area in pixels, on Linux and in the web page.
constexpr int DRAWING_WIDTH = PICTURE_CLIENT_WIDTH;
constexpr int DRAWING_HEIGHT = PICTURE_CLIENT_HEIGHT;

HWND pictureWindow = nullptr;

// The start, the goal and the cursor where the program puts them, whatever
// ran before.
void placeAsTheProgramBegins()
{
    g_start = initialStart();
    g_goal = initialGoal();
    g_cursorX = 0;
    g_cursorY = 0;
}

void addHexagon(Vector centre, double radius)
{
    auto* poly = new Poly(6);
    shapePolygon(poly, centre, radius);
    poly->computeBounds();
    g_polys.add(poly);
}

} // namespace

void makeLargestWorld()
{
    // The generator's layout with the narrowest column that lets ten fit.
    constexpr int minX = -312;
    constexpr int minY = -149;
    constexpr int g = 30;
    g_polys.clear();
    seedRandom(1);
    for (int column = 0; column < 10; ++column) {
        // Columns are 60 units wide: the first spans -312 to -252, the tenth 228 to 288.
        const int x = minX + 2 * g * column;
        addHexagon(Vector(x + g, minY + g, 0), g);
        // The cast drops the fraction of 22.5, so the bounds are 22 and 30.
        addHexagon(Vector(x + g, g, 0), randRange(static_cast<int>(g * 0.75), g));
    }
    placeAsTheProgramBegins();
}

void makeProgramWorld(unsigned seed)
{
    g_polys.clear();
    seedRandom(seed);
    scatterObstacles(DRAWING_WIDTH / 2, DRAWING_HEIGHT / 2);
    placeAsTheProgramBegins();
}

void makeSpreadWorld(int count, unsigned seed)
{
    constexpr int cell = 60;
    g_polys.clear();
    seedRandom(seed);
    int side = 1;
    // The smallest square that holds count cells: 10 polygons give side 4 and an origin of -120.
    while (side * side < count) {
        ++side;
    }
    const double origin = -0.5 * side * cell;
    for (int k = 0; k < count; ++k) {
        const int column = k % side;
        const int row = k / side;
        const int radius = randRange(12, 24);
        // Radius and slack add up to half a cell, 30, so a shifted polygon keeps within its own
        // cell. The order of the draws is part of the world: swapping two changes what a seed
        // gives.
        const int slack = cell / 2 - radius;
        const double x = origin + column * cell + cell / 2 + randRange(-slack, slack);
        const double y = origin + row * cell + cell / 2 + randRange(-slack, slack);
        auto* poly = new Poly(randRange(3, 6));
        shapePolygon(poly, Vector(x, y, 0), radius);
        poly->computeBounds();
        g_polys.add(poly);
    }
    // Ten units outside the grid's corners, clear of every cell.
    g_start = Vector(origin - 10, origin - 10, 0);
    g_goal = Vector(-origin + 10, -origin + 10, 0);
}

void openProgramCanvas()
{
    pictureWindow = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, DRAWING_WIDTH, DRAWING_HEIGHT, nullptr, nullptr,
                                    nullptr, nullptr);
    g_hPicture = pictureWindow;
    g_canvas = new Canvas(pictureWindow);
}

void closeProgramCanvas()
{
    // The canvas goes first, while the window it was built on still exists.
    delete g_canvas;
    g_canvas = nullptr;
    DestroyWindow(pictureWindow);
    pictureWindow = nullptr;
}
