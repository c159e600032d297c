#include "app/main_dialog.h"

#include <ctime>

#include "app/program_graph.h"
#include "app/program_world.h"
#include "app/globals.h"
#include "app/resource_ids.h"
#include "app/shell_layout.h"
#include "graph/graph_node.h"
#include "render/canvas.h"
#include "render/palette.h"

namespace {

void scatterObstaclesOverCanvas()
{
    scatterObstacles(g_canvas->getHalfWidth(), g_canvas->getHalfHeight());
}

INT_PTR onInitDialog(HWND dialog)
{
    g_hPicture = GetDlgItem(dialog, IDC_PICTURE);
    g_canvas = new Canvas(g_hPicture);
    seedRandom(static_cast<unsigned>(std::time(nullptr)));
    scatterObstaclesOverCanvas();
    buildGraph();
    // FALSE: the dialog gets no default keyboard focus.
    return FALSE;
}

// The mouse position of a message in the dialog's client coordinates: the low
// and high halves of lParam, read as unsigned numbers. The wheel messages
// carry screen coordinates, signed, and are turned into client ones.
POINT clientPosition(HWND dialog, UINT message, LPARAM lParam)
{
    if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) {
        POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(dialog, &screen);
        return screen;
    }
    return POINT{LOWORD(lParam), HIWORD(lParam)};
}

INT_PTR onMouse(HWND dialog, UINT message, LPARAM lParam)
{
    if (g_canvas == nullptr) {
        return TRUE;
    }
    const POINT position = clientPosition(dialog, message, lParam);
    const int px = static_cast<int>(position.x);
    const int py = static_cast<int>(position.y);
    g_cursorX = px - g_canvas->getHalfWidth() - PICTURE_CLIENT_LEFT;
    g_cursorY = g_canvas->getHalfHeight() - py + PICTURE_CLIENT_TOP;
    if (message == WM_LBUTTONDOWN) {
        g_start.setX(g_cursorX);
        g_start.setY(g_cursorY);
        buildGraph();
    } else if (message == WM_RBUTTONDOWN) {
        g_goal.setX(g_cursorX);
        g_goal.setY(g_cursorY);
        buildGraph();
    }
    return TRUE;
}

void quit()
{
    clearObstacles();
    g_nodes.clear();
    delete g_canvas;
    g_canvas = nullptr;
    PostQuitMessage(0);
}

INT_PTR onCommand(WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDC_QUIT:
        quit();
        break;
    case IDC_NEW_OBSTACLES:
        if (g_canvas != nullptr) {
            // Not seeded again: each press draws the next numbers of the sequence.
            clearObstacles();
            scatterObstaclesOverCanvas();
            buildGraph();
            ++g_regenerations;
        }
        break;
    case IDC_CLEAR:
        if (g_canvas != nullptr) {
            // The frame after this message paints the scene over it at once.
            g_canvas->clear(CLEAR_COLOUR);
            g_canvas->present();
        }
        break;
    default:
        break;
    }
    return FALSE;
}

} // namespace

INT_PTR CALLBACK MainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        return onMouse(dialog, message, lParam);
    }
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(dialog);
    case WM_COMMAND:
        return onCommand(wParam);
    default:
        return FALSE;
    }
}
