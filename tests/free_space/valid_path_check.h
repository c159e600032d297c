// An independent, brute-force check that a path obeys the rule of the free
// space, in exact rational arithmetic of its own: every segment's open part
// holds no ring corner and crosses no side properly, its sampled points are
// not inside the blocked region with blocked ground on both sides, and at
// every end and bend the path leaves and arrives along free ground.
#pragma once

#include <string>
#include <vector>

#include "free_space/region.h"

// An empty string when the path is valid, else what is wrong with it.
std::string pathProblem(const std::vector<free_space::ObstacleRings>& obstacles,
                        const std::optional<free_space::Ring>& boundary, const std::vector<Point2>& path);
