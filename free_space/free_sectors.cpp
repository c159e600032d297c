// Spokes and wedges around a point, each wedge decided exactly: by the sides
// at the point for the rings through it, by a crossing count for the rest.
#include "free_space/free_sectors.h"

#include <algorithm>

#include "free_space/directions.h"
#include "free_space/ring_checks.h"
#include "free_space/ring_containment.h"

namespace free_space {
namespace {

// A ring through the point: its inside there is the arc from `out` (the
// side leaving the point, or the far end of the side it lies in) round to
// `in`, counter-clockwise, the ring being counter-clockwise.
struct RingThrough {
    int ring;
    Point2 out;
    Point2 in;
    // Positions of `out` and `in` among the distinct spokes, known only once those are sorted; -1
    // until then.
    int outSpoke = -1;
    int inSpoke = -1;
};

// Finds the ring's entry or adds an empty one, so that the two sides meeting at a corner fill the
// same entry. The reference points into the vector and holds only until the next entry is added.
RingThrough& entryFor(std::vector<RingThrough>& through, int ring)
{
    for (RingThrough& entry : through) {
        if (entry.ring == ring) {
            return entry;
        }
    }
    through.push_back(RingThrough{ring, {}, {}});
    return through.back();
}

} // namespace

// Cuts the full turn around p into wedges at the directions of the sides that touch it. No side
// through p runs inside a wedge, so each wedge is free or blocked as a whole; neighbouring free
// wedges are then joined into sectors.
Place placeAt(const Region& region, const Point2& p)
{
    std::vector<RingThrough> through;
    std::vector<Point2> spokes;
    std::vector<int> seen;
    region.forEachSideNear(p, p, [&](int s) {
        if (std::find(seen.begin(), seen.end(), s) != seen.end()) {
            return false;
        }
        seen.push_back(s);
        const Side& side = region.sides()[static_cast<std::size_t>(s)];
        if (!onSegment(p, side.from, side.to)) {
            return false;
        }
        RingThrough& entry = entryFor(through, side.ring);
        // At a corner, the side leaving p gives `out` and the side arriving gives `in`. When p
        // lies within a side, that one side gives both, and the ring's inside is the half turn
        // between them.
        if (side.from == p) {
            entry.out = side.to;
            spokes.push_back(side.to);
        } else if (side.to == p) {
            entry.in = side.from;
            spokes.push_back(side.from);
        } else {
            entry.out = side.to;
            entry.in = side.from;
            spokes.push_back(side.to);
            spokes.push_back(side.from);
        }
        return false;
    });
    // Sorting by angle puts spokes of one direction next to each other, so comparing with the last
    // one kept is enough to drop repeats.
    std::sort(spokes.begin(), spokes.end(), [&](const Point2& a, const Point2& b) { return angleBefore(p, a, b); });
    std::vector<Point2> distinct;
    for (const Point2& spoke : spokes) {
        if (distinct.empty() || !sameDirection(p, distinct.back(), spoke)) {
            distinct.push_back(spoke);
        }
    }
    if (distinct.size() > 1 && sameDirection(p, distinct.front(), distinct.back())) {
        distinct.pop_back();
    }
    const auto spokeOf = [&](const Point2& d) {
        for (std::size_t k = 0; k < distinct.size(); ++k) {
            if (sameDirection(p, distinct[k], d)) {
                return static_cast<int>(k);
            }
        }
        return -1;
    };
    for (RingThrough& entry : through) {
        entry.outSpoke = spokeOf(entry.out);
        entry.inSpoke = spokeOf(entry.in);
    }
    // The rings that matter here: those through the point, and those that
    // hold it inside, whole.
    std::vector<int> whole;
    region.forEachRingAround(p, [&](int r) {
        const bool passes = std::any_of(through.begin(), through.end(), [&](const RingThrough& e) { return e.ring == r; });
        if (!passes && std::find(whole.begin(), whole.end(), r) == whole.end()
            && pointInRing(p, region.rings()[static_cast<std::size_t>(r)]) == RingSide::Inside) {
            whole.push_back(r);
        }
        return false;
    });
    std::vector<int> relevant = whole;
    for (const RingThrough& entry : through) {
        relevant.push_back(entry.ring);
    }
    std::sort(relevant.begin(), relevant.end());
    const int count = static_cast<int>(distinct.size());
    // With no side through p there are no spokes, and the whole turn is a single wedge. `through`
    // is then empty too, so the remainders by `count` below are not reached with zero.
    const int wedges = std::max(1, count);
    const auto insideRing = [&](int r, int wedge) {
        if (std::find(whole.begin(), whole.end(), r) != whole.end()) {
            return true;
        }
        for (const RingThrough& entry : through) {
            if (entry.ring == r) {
                // Wedge k runs from spoke k to spoke k + 1.
                const int span = (entry.inSpoke - entry.outSpoke + count) % count;
                // Counted from the ring's out spoke, so that an inside crossing spoke 0 works:
                // with 4 spokes, out 3 and in 1, the span is 2, and wedges 3 and 0 are inside
                // while 1 and 2 are not.
                return (wedge - entry.outSpoke + count) % count < span;
            }
        }
        return false;
    };
    const auto& rings = region.rings();
    std::vector<bool> free(static_cast<std::size_t>(wedges), true);
    for (int w = 0; w < wedges; ++w) {
        const RegionRing* boundary = region.boundary();
        // The boundary is taken to be the last ring; a wedge outside it is blocked whatever the
        // obstacles do.
        bool blocked = boundary && !insideRing(static_cast<int>(rings.size()) - 1, w);
        for (std::size_t k = 0; k < relevant.size() && !blocked; ++k) {
            const RegionRing& ring = rings[static_cast<std::size_t>(relevant[k])];
            if (ring.role != RingRole::Outline || !insideRing(relevant[k], w)) {
                continue;
            }
            bool inHole = false;
            // Being inside an outline blocks the wedge unless a hole of that same obstacle also
            // contains it; another obstacle's hole does not count.
            for (const int h : relevant) {
                const RegionRing& hole = rings[static_cast<std::size_t>(h)];
                inHole = inHole || (hole.role == RingRole::Hole && hole.obstacle == ring.obstacle && insideRing(h, w));
            }
            blocked = !inHole;
        }
        free[static_cast<std::size_t>(w)] = !blocked;
    }
    Place place{p, {}};
    // The scan starts just after a blocked wedge, so a free run that passes spoke 0 is not split.
    // With wedges 0 and 3 free out of 4, it visits 2, 3, 0, 1 and makes one sector from spoke 3 to
    // spoke 1.
    const int firstBlocked = static_cast<int>(std::find(free.begin(), free.end(), false) - free.begin());
    if (firstBlocked == wedges) {
        // No wedge is blocked, so the sector has no edges: `from` and `to` are p itself and give
        // no direction, and `whole` must be tested before they are used.
        place.sectors.push_back(Sector{true, p, p});
        return place;
    }
    for (int k = 1; k <= wedges; ++k) {
        const int w = (firstBlocked + k) % wedges;
        if (!free[static_cast<std::size_t>(w)]) {
            continue;
        }
        const int before = (w + wedges - 1) % wedges;
        // A blocked wedge before this one starts a new sector; otherwise the line below only moves
        // the end of the current one onward.
        if (!free[static_cast<std::size_t>(before)]) {
            place.sectors.push_back(Sector{false, distinct[static_cast<std::size_t>(w)], p});
        }
        place.sectors.back().to = distinct[static_cast<std::size_t>((w + 1) % count)];
    }
    return place;
}

// The arc is closed, so directions along either edge of the sector count as in it.
bool inClosure(const Point2& origin, const Sector& sector, const Point2& d, bool reversed)
{
    return sector.whole || inClosedArc(origin, d, sector.from, sector.to, reversed);
}

// True from exactly a half turn upward: a point in the middle of a straight wall qualifies, while
// a free corner of 90 degrees does not.
bool bendsPaths(const Point2& origin, const Sector& sector)
{
    return sector.whole || spansHalfTurn(origin, sector.from, sector.to);
}

} // namespace free_space
