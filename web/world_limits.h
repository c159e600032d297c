// The largest world the page takes. A drag on a world of this many corners
// rebuilds the graph and draws the frame 30 times a second or more
// (BENCHMARKS.md, "Large worlds in the page"); tamrel-scene's --json of
// such a world, its graph's links included, is well within the file size.
// A larger file is refused before it is read, so that the page's memory
// never grows for it.
#pragma once

namespace explore {

constexpr int LARGEST_WORLD_CORNERS = 400;
constexpr int LARGEST_WORLD_BYTES = 4 * 1024 * 1024;

} // namespace explore
