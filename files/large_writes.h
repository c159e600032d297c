// How much text an output gathers before it hands it to the system: a large
// scene or study goes out in few large writes, not in pieces of a page.
#pragma once

#include <cstddef>

namespace output {

constexpr std::size_t LARGE_WRITE = 1 << 20;

} // namespace output
