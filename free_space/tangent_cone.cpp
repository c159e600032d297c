// The tangency filter: the two wedges of tangent directions of a sector of a
// half turn or more, tested with rounded cross products and a bound on their
// error.
#include "free_space/tangent_cone.h"

namespace free_space {
bool tangentAt(const Point2& at, const Sector& sector, const Point2& d)
{
    return inClosure(at, sector, d) && inClosure(at, sector, d, true);
}

TangentCone::TangentCone(const Point2& at, const Sector& sector)
    : at(at), sector(sector), fromX(sector.from.x - at.x), fromY(sector.from.y - at.y), toX(sector.to.x - at.x),
      toY(sector.to.y - at.y)
{
}

} // namespace free_space
