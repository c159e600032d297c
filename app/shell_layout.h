// Where the drawing area lies within the dialog's client area.
#pragma once

#include "world/world_rules.h"

// The mouse mapping takes the top-left pixel of the drawing area to lie at
// this client position of the dialog; it does not ask where the control is.
constexpr int PICTURE_CLIENT_LEFT = 11;
constexpr int PICTURE_CLIENT_TOP = 163;

// The drawing area itself (world/world_rules.h): the picture control's
// client area, inside its one-pixel border.
constexpr int PICTURE_CLIENT_WIDTH = DRAWING_AREA_WIDTH;
constexpr int PICTURE_CLIENT_HEIGHT = DRAWING_AREA_HEIGHT;

// The picture control's frame in pixels, border included, as its dialog units
// convert with the dialog's base units.
constexpr int PICTURE_FRAME_WIDTH = PICTURE_CLIENT_WIDTH + 2;
constexpr int PICTURE_FRAME_HEIGHT = PICTURE_CLIENT_HEIGHT + 2;

// The client point that the dialog's mouse mapping (x = px - halfWidth -
// left, y = halfHeight - py + top) takes to a world point: where a test or a
// probe puts the pointer to reach it.
constexpr int clientXOfWorld(int x)
{
    return x + PICTURE_CLIENT_WIDTH / 2 + PICTURE_CLIENT_LEFT;
}
constexpr int clientYOfWorld(int y)
{
    return PICTURE_CLIENT_HEIGHT / 2 - y + PICTURE_CLIENT_TOP;
}
