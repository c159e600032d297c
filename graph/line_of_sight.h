// Whether two nodes of the navigation graph see each other.
#pragma once

class SightGrid;
class SightScene;
class ContainsMemo;

// True (no sight link) when the nodes carry the same polygon index (two
// corners of one polygon, or the start and the goal), when either lies inside
// or on the boundary of the other's polygon, or when the segment between them
// crosses a side of any polygon. Both indices must be valid.
bool isBlocked(int a, int b);

// The same answer from the geometry copied for one build, asking only the
// polygons that the grid made over it says the segment can reach.
bool isBlocked(int a, int b, const SightScene& scene, ContainsMemo& polygonsOfEnds, SightGrid& grid);
