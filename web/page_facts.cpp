// The program's facts that the page's scripts need, so that none of them is
// copied into a script: where the dialog's mouse mapping puts the drawing
// area and its size, what tamrel-scene takes when a flag is left out (the
// start, the goal, the cursor, the presses of "Check Tamrel"), how far from
// the origin it takes a point, the names of the page's state's fields, the
// largest world the page takes, and the frame's colours for its legend.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "app/shell_layout.h"
#include "render/palette.h"
#include "tools/scene/scene_options.h"
#include "web/page_state.h"
#include "web/world_limits.h"
#include "world/world_view.h"
#include "world/world_rules.h"

namespace {

// A COLORREF (0x00BBGGRR) as CSS writes it, "#rrggbb".
std::string cssColour(COLORREF colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(GetRValue(colour)),
                  static_cast<unsigned>(GetGValue(colour)), static_cast<unsigned>(GetBValue(colour)));
    return text;
}

nlohmann::json pointOf(const Vector& point)
{
    return nlohmann::json::array({static_cast<int>(point.getX()), static_cast<int>(point.getY())});
}

} // namespace

// JSON, valid while the module lives.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tamrelPageFacts()
{
    static const std::string facts = [] {
        const scene::Options unset;
        return nlohmann::json{
            {"pictureLeft", PICTURE_CLIENT_LEFT},
            {"pictureTop", PICTURE_CLIENT_TOP},
            {"pictureWidth", PICTURE_CLIENT_WIDTH},
            {"pictureHeight", PICTURE_CLIENT_HEIGHT},
            {"start", pointOf(initialStart())},
            {"goal", pointOf(initialGoal())},
            {"cursor", nlohmann::json::array({unset.cursorX, unset.cursorY})},
            {"regenerations", unset.regenerations},
            {"coordinateLimit", static_cast<int>(scene::COORDINATE_LIMIT)},
            {"stateFields", page::STATE_FIELD_NAMES},
            {"largestWorldCorners", explore::LARGEST_WORLD_CORNERS},
            {"largestWorldBytes", explore::LARGEST_WORLD_BYTES},
            {"colours",
             {{"axis", cssColour(AXIS_COLOUR)},
              {"cursor", cssColour(CURSOR_COLOUR)},
              {"start", cssColour(START_COLOUR)},
              {"goal", cssColour(GOAL_COLOUR)},
              {"side", cssColour(SIDE_COLOUR)},
              {"sight", cssColour(SIGHT_COLOUR)},
              {"node", cssColour(NODE_COLOUR)},
              {"route", cssColour(ROUTE_COLOUR)},
              {"shortest", cssColour(OVERLAY_COLOUR)},
              {"walk", cssColour(WALK_COLOUR)},
              {"walkLink", cssColour(WALK_LINK_COLOUR)},
              {"walkNext", cssColour(WALK_NEXT_COLOUR)}}},
        }
            .dump();
    }();
    return facts.c_str();
}
