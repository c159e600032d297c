// A point of the plane as two IEEE doubles, taken exactly as given: what the
// library's exact predicates decide on.
#pragma once

struct Point2 {
    double x = 0;
    double y = 0;
};

inline bool operator==(const Point2& a, const Point2& b)
{
    return a.x == b.x && a.y == b.y;
}

inline bool operator!=(const Point2& a, const Point2& b)
{
    return !(a == b);
}

// Lexicographic, x first: a total order for sorting and looking up points.
inline bool operator<(const Point2& a, const Point2& b)
{
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}
