// Draws the program's whole scene into its canvas and shows it.
#pragma once

// Background, axes, cursor, start and goal markers, the graph and the greedy
// route, whatever overlay was asked for (app/frame_overlay.h), then the copy
// onto the picture (frame/frame_drawing.h, on the program's world). Does
// nothing without a canvas.
void renderFrame();
