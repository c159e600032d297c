// The colours of the program's frame, named once: the frame draws with them,
// and the tools and tests that read a frame look for them by these names.
#pragma once

#include <windows.h>

constexpr COLORREF BACKGROUND_COLOUR = RGB(255, 255, 255);
constexpr COLORREF AXIS_COLOUR = RGB(150, 150, 150);
constexpr COLORREF CURSOR_COLOUR = RGB(255, 0, 0);
constexpr COLORREF START_COLOUR = RGB(0, 255, 0);
constexpr COLORREF GOAL_COLOUR = RGB(0, 0, 255);
// The graph: polygon sides, sight links and node dots.
constexpr COLORREF SIDE_COLOUR = RGB(187, 0, 0);
constexpr COLORREF SIGHT_COLOUR = RGB(220, 220, 220);
constexpr COLORREF NODE_COLOUR = RGB(0, 0, 0);
constexpr COLORREF ROUTE_COLOUR = RGB(0, 0, 220);
// What "Clear" paints for a moment.
constexpr COLORREF CLEAR_COLOUR = RGB(0, 0, 0);
// The shortest route drawn over the frame (tamrel-scene --overlay shortest).
constexpr COLORREF OVERLAY_COLOUR = RGB(255, 140, 0);
// The greedy walk step by step (tamrel-scene --walk-steps): the steps taken
// and the node it stands on, that node's links, and the link it takes next.
constexpr COLORREF WALK_COLOUR = RGB(160, 0, 160);
constexpr COLORREF WALK_LINK_COLOUR = RGB(0, 160, 160);
constexpr COLORREF WALK_NEXT_COLOUR = RGB(255, 0, 255);
