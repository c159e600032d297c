// Whether two nodes of the navigation graph see each other.
#pragma once

// True (no sight link) when the nodes carry the same polygon index (two
// corners of one polygon, or the start and the goal), when either lies inside
// or on the boundary of the other's polygon, or when the segment between them
// crosses a side of any polygon (Poly::crossesSegment). Both indices must be
// valid. This is the plain form; a build asks graph/sight_queries.h, which
// gives the same answers faster.
bool isBlocked(int a, int b);
