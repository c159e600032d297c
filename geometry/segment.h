// A segment with what the crossing test reads of it worked out once: its ends,
// the line through them and its widened box.
#pragma once

#include "geometry/intersection.h"
#include "geometry/vector.h"

struct Segment {
    Segment(const Vector& from, const Vector& to)
        : from(from), to(to), line(lineThrough(from, to)),
          box(toleranceBox(from.getX(), from.getY(), to.getX(), to.getY()))
    {
    }

    Vector from;
    Vector to;
    Line line;
    ToleranceBox box;
};
