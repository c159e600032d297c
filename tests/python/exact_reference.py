"""The tests' own exact reference for shortest paths among obstacles that may
touch, overlap, nest and hold holes: which segments and paths are valid, and
the shortest valid length, decided in rational arithmetic from the rule alone
(slow; small worlds only).

A world is obstacles, each a list of rings (an outline, then its holes), plus
an optional boundary ring. The blocked region is the union of the closed
obstacles, each less its holes' open insides, and everything outside the
boundary. A path may touch the region but not enter its interior, and may not
pass through a point where the region pinches from one free side to another.
"""

import functools
import heapq
import math
from fractions import Fraction


def exact_point(point):
    return (Fraction(point[0]), Fraction(point[1]))


def exact_ring(ring):
    corners = [exact_point(p) for p in ring]
    if len(corners) > 1 and corners[0] == corners[-1]:
        corners.pop()
    kept = []
    for corner in corners:
        if not kept or kept[-1] != corner:
            kept.append(corner)
    if len(kept) > 1 and kept[0] == kept[-1]:
        kept.pop()
    return kept


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def sign(value):
    return (value > 0) - (value < 0)


def on_segment(p, a, b):
    """p lies on the closed segment a-b."""
    return cross(a, b, p) == 0 and min(a[0], b[0]) <= p[0] <= max(a[0], b[0]) \
        and min(a[1], b[1]) <= p[1] <= max(a[1], b[1])


def squared_distance_to_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)
    t = min(Fraction(1), max(Fraction(0), t))
    x, y = a[0] + t * dx - p[0], a[1] + t * dy - p[1]
    return x * x + y * y


def strictly_inside_ring(p, ring):
    """p, which lies on none of the ring's sides, is inside it (crossing
    number along the ray to the right)."""
    inside = False
    for k, a in enumerate(ring):
        b = ring[k - 1]
        if (a[1] > p[1]) != (b[1] > p[1]):
            # Where the side meets the horizontal line through p, right of p?
            if sign(cross(a, b, p)) == (1 if b[1] > a[1] else -1):
                inside = not inside
    return inside


def half(direction):
    """0 for directions in [0, 180) degrees, 1 for [180, 360)."""
    dx, dy = direction
    return 0 if dy > 0 or (dy == 0 and dx > 0) else 1


def same_direction(u, v):
    return u[0] * v[1] - u[1] * v[0] == 0 and u[0] * v[0] + u[1] * v[1] > 0


def _angle_compare(u, v):
    """Orders directions by angle from the positive x axis, exactly: the
    half-plane, then the turn from one to the other."""
    if half(u) != half(v):
        return half(u) - half(v)
    return -sign(u[0] * v[1] - u[1] * v[0])


angle_key = functools.cmp_to_key(_angle_compare)


class Wedges:
    """The neighbourhood of a point: the directions of ring sides leaving it
    (spokes, by angle) and, for each open wedge from spoke k to spoke k + 1
    counter-clockwise, whether it is blocked. No spokes: one whole turn."""

    def __init__(self, spokes, blocked):
        self.spokes = spokes
        self.blocked = blocked
        # Free wedges joined across a spoke with free on both sides.
        count = len(spokes)
        self.sector = [None] * max(count, 1)
        if count == 0:
            if not blocked[0]:
                self.sector[0] = 0
            return
        if all(not b for b in blocked):
            self.sector = [0] * count
            return
        label = 0
        first = next(k for k in range(count) if blocked[k])
        for step in range(1, count + 1):
            k = (first + step) % count
            if blocked[k]:
                label += 1
            else:
                self.sector[k] = label

    def free_sectors_at(self, direction):
        """The free sectors whose closure holds the direction."""
        count = len(self.spokes)
        if count == 0:
            return {self.sector[0]} - {None}
        for k, spoke in enumerate(self.spokes):
            if same_direction(spoke, direction):
                return {self.sector[k], self.sector[k - 1]} - {None}
        for k, spoke in enumerate(self.spokes):
            following = self.spokes[(k + 1) % count]
            if count == 1 or _strictly_between_ccw(spoke, following, direction):
                return {self.sector[k]} - {None}
        raise AssertionError("a direction in no wedge")

    def in_interior(self):
        return all(self.blocked)

    def sector_count(self):
        return len(set(self.sector) - {None})


def _strictly_between_ccw(a, b, d):
    """d lies strictly inside the counter-clockwise wedge from a to b."""
    ab = a[0] * b[1] - a[1] * b[0]
    ad = a[0] * d[1] - a[1] * d[0]
    db = d[0] * b[1] - d[1] * b[0]
    if ab > 0:
        return ad > 0 and db > 0
    if ab == 0:
        # Exactly half a turn from a to b.
        return ad > 0
    # More than half a turn: whatever the closed wedge from b to a leaves.
    return not (db <= 0 and ad <= 0)


def _inside_wedge_direction(a, b, single):
    """A direction strictly inside the counter-clockwise wedge from a to b."""
    if single:
        return (-a[0], -a[1])
    ab = a[0] * b[1] - a[1] * b[0]
    if ab > 0:
        return (a[0] + b[0], a[1] + b[1])
    if ab == 0:
        return (-a[1], a[0])
    return (-(a[0] + b[0]), -(a[1] + b[1]))


class ExactWorld:
    """A world in exact rationals, with the reference's decisions on it."""

    def __init__(self, obstacles, boundary=None):
        self.obstacles = [[exact_ring(ring) for ring in obstacle] for obstacle in obstacles]
        self.boundary = exact_ring(boundary) if boundary is not None else None
        self.rings = [ring for obstacle in self.obstacles for ring in obstacle]
        if self.boundary is not None:
            self.rings.append(self.boundary)
        self.sides = [(ring[k], ring[(k + 1) % len(ring)]) for ring in self.rings for k in range(len(ring))]
        self.corners = sorted({corner for ring in self.rings for corner in ring})
        self._wedges = {}

    # The region

    def blocked_off_sides(self, p):
        """p, on no ring side, lies in the blocked region."""
        if self.boundary is not None and not strictly_inside_ring(p, self.boundary):
            return True
        for outline, *holes in self.obstacles:
            if strictly_inside_ring(p, outline) and not any(strictly_inside_ring(p, hole) for hole in holes):
                return True
        return False

    def obstacle_holding(self, p):
        """The first obstacle whose closed region (sides included, less its
        holes' open insides) holds p, or None."""
        p = exact_point(p)
        for index, (outline, *holes) in enumerate(self.obstacles):
            if self._on_ring(p, outline) or strictly_inside_ring(p, outline):
                if not any(not self._on_ring(p, hole) and strictly_inside_ring(p, hole) for hole in holes):
                    return index
        return None

    @staticmethod
    def _on_ring(p, ring):
        return any(on_segment(p, ring[k - 1], ring[k]) for k in range(len(ring)))

    def on_a_side(self, p):
        return any(on_segment(p, a, b) for a, b in self.sides)

    def wedges(self, p):
        p = exact_point(p)
        if p not in self._wedges:
            self._wedges[p] = self._make_wedges(p)
        return self._wedges[p]

    def _make_wedges(self, p):
        spokes = []
        for a, b in self.sides:
            if not on_segment(p, a, b):
                continue
            for end in (a, b):
                if end != p:
                    direction = (end[0] - p[0], end[1] - p[1])
                    if not any(same_direction(direction, s) for s in spokes):
                        spokes.append(direction)
        if not spokes:
            return Wedges([], [self.blocked_off_sides(p)])
        spokes.sort(key=angle_key)
        # A point near p inside each wedge, nearer than any side not through p.
        reach = min((squared_distance_to_segment(p, a, b) for a, b in self.sides if not on_segment(p, a, b)),
                    default=Fraction(1))
        blocked = []
        for k, spoke in enumerate(spokes):
            d = _inside_wedge_direction(spoke, spokes[(k + 1) % len(spokes)], len(spokes) == 1)
            scale = Fraction(1)
            while scale * scale * (d[0] * d[0] + d[1] * d[1]) >= reach:
                scale /= 2
            blocked.append(self.blocked_off_sides((p[0] + scale * d[0], p[1] + scale * d[1])))
        return Wedges(spokes, blocked)

    def in_interior(self, p):
        """p lies in the interior of the blocked region."""
        p = exact_point(p)
        if not self.on_a_side(p):
            return self.blocked_off_sides(p)
        return self.wedges(p).in_interior()

    def is_valid_end(self, p):
        return not self.in_interior(p)

    def passes(self, x, u, v):
        """A path that reaches x from direction u (pointing back along where
        it came from) and leaves along v stays in one free sector of x."""
        wedges = self.wedges(x)
        return bool(wedges.free_sectors_at(u) & wedges.free_sectors_at(v))

    # Segments and paths

    def _split_parameters(self, p, q):
        """Where along p-q (0 to 1) it meets a ring's side or corner."""
        d = (q[0] - p[0], q[1] - p[1])
        length2 = d[0] * d[0] + d[1] * d[1]
        found = {Fraction(0), Fraction(1)}
        box = (min(p[0], q[0]), max(p[0], q[0]), min(p[1], q[1]), max(p[1], q[1]))
        for a, b in self.sides:
            if max(a[0], b[0]) < box[0] or min(a[0], b[0]) > box[1] or max(a[1], b[1]) < box[2] \
                    or min(a[1], b[1]) > box[3]:
                continue
            for end in (a, b):
                if on_segment(end, p, q):
                    found.add(((end[0] - p[0]) * d[0] + (end[1] - p[1]) * d[1]) / length2)
            e = (b[0] - a[0], b[1] - a[1])
            denominator = d[0] * e[1] - d[1] * e[0]
            if denominator == 0:
                continue
            t = ((a[0] - p[0]) * e[1] - (a[1] - p[1]) * e[0]) / denominator
            s = ((a[0] - p[0]) * d[1] - (a[1] - p[1]) * d[0]) / denominator
            if 0 <= t <= 1 and 0 <= s <= 1:
                found.add(t)
        return sorted(found)

    def segment_is_valid(self, p, q):
        """No point of the segment p-q lies in the blocked region's interior,
        and it passes through no point where the region pinches."""
        p, q = exact_point(p), exact_point(q)
        if p == q:
            return self.is_valid_end(p)
        d = (q[0] - p[0], q[1] - p[1])
        back = (-d[0], -d[1])
        splits = self._split_parameters(p, q)
        at = [(p[0] + t * d[0], p[1] + t * d[1]) for t in splits]
        for k in range(len(at) - 1):
            middle = ((at[k][0] + at[k + 1][0]) / 2, (at[k][1] + at[k + 1][1]) / 2)
            if self.in_interior(middle):
                return False
        if self.in_interior(p) or self.in_interior(q):
            return False
        return all(self.passes(x, back, d) for x in at[1:-1])

    def path_is_valid(self, points):
        """Every segment valid, and at every bend both directions in one free
        sector of the bend's point."""
        path = []
        for point in map(exact_point, points):
            if not path or path[-1] != point:
                path.append(point)
        if not path:
            return False
        if len(path) == 1:
            return self.is_valid_end(path[0])
        if not all(self.segment_is_valid(a, b) for a, b in zip(path, path[1:])):
            return False
        for before, x, after in zip(path, path[1:], path[2:]):
            u = (before[0] - x[0], before[1] - x[1])
            v = (after[0] - x[0], after[1] - x[1])
            if not self.passes(x, u, v):
                return False
        return True

    # The shortest path

    def shortest_length(self, start, goal):
        """The length of the shortest valid path from start to goal (math.inf
        when none)."""
        return self.shortest_path(start, goal)[1]

    def shortest_path(self, start, goal):
        """A shortest valid path from start to goal, as its points (exact) and
        its length, or (None, math.inf): Dijkstra over the ends and every
        (corner, free sector), each link's validity decided by
        segment_is_valid."""
        start, goal = exact_point(start), exact_point(goal)
        if not (self.is_valid_end(start) and self.is_valid_end(goal)):
            raise ValueError("an end lies inside the blocked region")
        if start == goal:
            return [start], 0.0
        states = [("start", start, None), ("goal", goal, None)]
        for corner in self.corners:
            wedges = self.wedges(corner)
            for sector in sorted(set(wedges.sector) - {None}):
                states.append(("corner", corner, sector))
        valid = {}

        def sees(a, b):
            key = (a, b) if a <= b else (b, a)
            if key not in valid:
                valid[key] = self.segment_is_valid(a, b)
            return valid[key]

        def length(a, b):
            return math.sqrt(float((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2))

        def fits(state, direction):
            kind, point, sector = state
            return kind != "corner" or sector in self.wedges(point).free_sectors_at(direction)

        best, previous = {0: 0.0}, {}
        queue = [(0.0, 0)]
        done = set()
        while queue:
            distance, n = heapq.heappop(queue)
            if n in done:
                continue
            done.add(n)
            if n == 1:
                path = [1]
                while path[-1] != 0:
                    path.append(previous[path[-1]])
                return [states[k][1] for k in reversed(path)], distance
            here = states[n]
            for m, there in enumerate(states):
                if m in done or m == 0 or there[1] == here[1]:
                    continue
                a, b = here[1], there[1]
                if not fits(here, (b[0] - a[0], b[1] - a[1])) or not fits(there, (a[0] - b[0], a[1] - b[1])):
                    continue
                candidate = distance + length(a, b)
                if candidate < best.get(m, math.inf) and sees(a, b):
                    best[m], previous[m] = candidate, n
                    heapq.heappush(queue, (candidate, m))
        return None, math.inf
