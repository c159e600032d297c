// What both world targets ask of a built world: shortest paths between ends
// the bytes give, each an answer or a refusal of an end; an answer joins the
// two ends through finite points.
#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>

#include "fuzz_input_bytes.h"
#include "tamrel/tamrel.h"

inline void askPaths(const tamrel::World& world, FuzzBytes& bytes)
{
    for (int query = 0; query < 3; ++query) {
        const tamrel::Point start = bytes.point();
        const tamrel::Point goal = bytes.point();
        std::optional<tamrel::Path> path;
        try {
            path = world.shortestPath(start, goal);
        } catch (const tamrel::InvalidPoint&) {
            continue;
        }
        if (!path) {
            continue;
        }
        if (path->points.empty() || path->points.front() != start || path->points.back() != goal) {
            std::abort();
        }
        for (const tamrel::Point& point : path->points) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
                std::abort();
            }
        }
    }
}
