/*
 * Words the limits for error messages; the coordinate limit becomes a whole number first, so no
 * decimals appear.
 */
#include "world_file/world_description.h"

namespace world_file {

std::string outsideRange(long long low, long long high)
{
    return "outside " + std::to_string(low) + " to " + std::to_string(high);
}

std::string outsideCoordinates()
{
    const auto limit = static_cast<long long>(COORDINATE_LIMIT);
    return outsideRange(-limit, limit);
}

} // namespace world_file
