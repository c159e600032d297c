// The navigation graph built with the plain isBlocked for every pair: the
// reference that buildGraph is tested and measured against.
#pragma once

// The graph of buildGraph, link for link.
void buildGraphStraightforward();
