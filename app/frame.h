// Draws the whole scene into the canvas and shows it.
#pragma once

// Background, axes, cursor, start and goal markers, the graph and the greedy
// route, whatever overlay was asked for (app/frame_overlay.h), then the copy
// onto the picture. Does nothing without a canvas.
void renderFrame();
