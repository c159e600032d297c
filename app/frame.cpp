/*
 * Reads the globals and the current overlay anew on each call, so a frame shows their latest
 * values.
 */
#include "app/frame.h"

#include "app/frame_overlay.h"
#include "app/globals.h"
#include "app/program_world.h"
#include "frame/frame_drawing.h"
#include "render/canvas.h"

void renderFrame()
{
    if (g_canvas == nullptr) {
        return;
    }
    drawFrame(*g_canvas, programWorld(), g_nodes, g_cursorX, g_cursorY, frameOverlay());
    g_canvas->present();
}
