// What the page shows beside the frame, worked out again only when the world
// or its routes change, not at every frame: the figures that the drawing
// area's description and the shared command are made of, and the routes'
// figures of the Explore panel.
#pragma once

namespace page {

// The fields of the state, in the order the page reads them (their names
// are among the program's facts, web/page_facts.cpp).
enum StateField {
    REVISION,      // changes whenever the world or its routes change
    OBSTACLES,
    START_X,       // the start and the goal in whole world units
    START_Y,
    GOAL_X,
    GOAL_Y,
    REACHES,       // 1 when the greedy route reaches the goal
    STEPS,         // the greedy route's steps
    REGENERATIONS, // the presses of "Check Tamrel" so far
    CURSOR_X,
    CURSOR_Y,
    FIGURES,       // the routes' figures as JSON when asked for, else 0
    STATE_FIELDS
};

// The names of the fields, in their order.
extern const char* const STATE_FIELD_NAMES[STATE_FIELDS];

// The page itself changed the world (an obstacle moved, removed or added, a
// world opened): what was worked out before is stale.
void worldEdited();

// The state now; the routes' figures (FIGURES) only when asked for. Valid
// until the next call.
const int* stateNow(bool withFigures);

} // namespace page
