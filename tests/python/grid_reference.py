"""The tests' own exact reference on grid maps: it reads the map text itself
(blocked cell at column x, row y is the unit square [x, x+1] x [y, y+1];
outside the map is free) and decides, in fractions, which segments and paths
are valid by the same rule as exact_reference, with the cells' lattice making
it fast enough for maps of a thousand cells. Also the grid's own 8-way
optimum between cell centres, for comparison."""

import heapq
import math
from fractions import Fraction

PASSABLE, BLOCKING = set(".GS"), set("@OTW")


def _floor(value):
    return math.floor(value)


def _is_whole(value):
    return Fraction(value).denominator == 1


class GridMap:
    def __init__(self, text):
        lines = text.splitlines()
        header = [line.split() for line in lines[:4]]
        if header[0] != ["type", "octile"] or header[1][0] != "height" or header[2][0] != "width" \
                or header[3] != ["map"]:
            raise ValueError("not a grid map")
        self.height, self.width = int(header[1][1]), int(header[2][1])
        rows = lines[4:4 + self.height]
        if len(rows) != self.height or any(len(row) != self.width for row in rows):
            raise ValueError("the rows do not match the header")
        self.cells = set()
        for y, row in enumerate(rows):
            for x, cell in enumerate(row):
                if cell in BLOCKING:
                    self.cells.add((x, y))
                elif cell not in PASSABLE:
                    raise ValueError(f"an unknown cell {cell!r}")

    def blocked(self, x, y):
        return (x, y) in self.cells

    def free_cells(self):
        return [(x, y) for y in range(self.height) for x in range(self.width) if not self.blocked(x, y)]

    # Around a point: its wedges counter-clockwise from the direction (1, 0)
    # (four quadrants at a lattice point, two halves on a cell's side, one
    # whole turn inside a cell), which are blocked, and their free sectors.

    def _wedges(self, p):
        x, y = p
        if _is_whole(x) and _is_whole(y):
            x, y = int(x), int(y)
            return [self.blocked(x, y), self.blocked(x - 1, y), self.blocked(x - 1, y - 1), self.blocked(x, y - 1)]
        if _is_whole(x):
            row = _floor(y)
            return [self.blocked(int(x), row), self.blocked(int(x) - 1, row)]
        if _is_whole(y):
            column = _floor(x)
            return [self.blocked(column, int(y)), self.blocked(column, int(y) - 1)]
        return [self.blocked(_floor(x), _floor(y))]

    @staticmethod
    def _sectors(blocked):
        """Each wedge's free sector (None when blocked): free wedges joined
        across the spoke between them."""
        if not any(blocked):
            return [0] * len(blocked)
        label, sector = 0, [None] * len(blocked)
        first = blocked.index(True)
        for step in range(1, len(blocked) + 1):
            k = (first + step) % len(blocked)
            if blocked[k]:
                label += 1
            else:
                sector[k] = label
        return sector

    @staticmethod
    def _wedges_of_direction(p, count, direction):
        """The wedges (one, or the two beside a spoke) a direction from p
        lies in or between."""
        dx, dy = direction
        if count == 1:
            return [0]
        if count == 4:
            if dx > 0 and dy > 0:
                return [0]
            if dx < 0 < dy:
                return [1]
            if dx < 0 and dy < 0:
                return [2]
            if dy < 0 < dx:
                return [3]
            return {(1, 0): [3, 0], (0, 1): [0, 1], (-1, 0): [1, 2], (0, -1): [2, 3]}[(_sign(dx), _sign(dy))]
        across = dx if _is_whole(p[0]) else dy
        if across > 0:
            return [0]
        if across < 0:
            return [1]
        return [0, 1]

    def free_sectors_at(self, p, direction):
        blocked = self._wedges(p)
        sector = self._sectors(blocked)
        return {sector[k] for k in self._wedges_of_direction(p, len(blocked), direction)} - {None}

    def in_interior(self, p):
        return all(self._wedges(tuple(map(Fraction, p))))

    def passes(self, x, u, v):
        return bool(self.free_sectors_at(x, u) & self.free_sectors_at(x, v))

    # Segments and paths

    def segment_is_valid(self, p, q):
        p, q = tuple(map(Fraction, p)), tuple(map(Fraction, q))
        if self.in_interior(p) or self.in_interior(q):
            return False
        if p == q:
            return True
        d = (q[0] - p[0], q[1] - p[1])
        splits = {Fraction(0), Fraction(1)}
        for axis in (0, 1):
            if d[axis] != 0:
                low, high = sorted((p[axis], q[axis]))
                for line in range(math.ceil(low), _floor(high) + 1):
                    splits.add((line - p[axis]) / d[axis])
        at = [(p[0] + t * d[0], p[1] + t * d[1]) for t in sorted(splits)]
        for a, b in zip(at, at[1:]):
            if self.in_interior(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)):
                return False
        back = (-d[0], -d[1])
        return all(self.passes(x, back, d) for x in at[1:-1])

    def path_is_valid(self, points):
        path = []
        for point in points:
            point = tuple(map(Fraction, point))
            if not path or path[-1] != point:
                path.append(point)
        if not all(self.segment_is_valid(a, b) for a, b in zip(path, path[1:])):
            return False
        return all(self.passes(x, (a[0] - x[0], a[1] - x[1]), (b[0] - x[0], b[1] - x[1]))
                   for a, x, b in zip(path, path[1:], path[2:]))

    def _bending_corners(self):
        """Lattice points with exactly one blocked cell of four: where a
        shortest path can turn (three quarters of a turn free)."""
        near = {(x + dx, y + dy) for x, y in self.cells for dx in (0, 1) for dy in (0, 1)}
        return sorted(p for p in near if sum(self._wedges((Fraction(p[0]), Fraction(p[1])))) == 1)

    def shortest_length(self, start, goal):
        """The shortest valid path's length (math.inf for none)."""
        return self.shortest_path(start, goal)[1]

    def shortest_path(self, start, goal):
        """A shortest valid path, as its points and its length, or (None,
        math.inf): A* over the ends and the corners where a path can bend."""
        start, goal = tuple(map(Fraction, start)), tuple(map(Fraction, goal))
        if self.in_interior(start) or self.in_interior(goal):
            raise ValueError("an end lies inside a blocked cell")
        points = [start, goal] + [tuple(map(Fraction, p)) for p in self._bending_corners()]

        def distance(a, b):
            return math.sqrt(float((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2))

        best, previous = {0: 0.0}, {}
        queue = [(distance(start, goal), 0.0, 0)]
        done = set()
        while queue:
            _, travelled, n = heapq.heappop(queue)
            if n in done:
                continue
            done.add(n)
            if n == 1:
                path = [1]
                while path[-1] != 0:
                    path.append(previous[path[-1]])
                return [points[k] for k in reversed(path)], travelled
            for m, there in enumerate(points):
                if m in done or m == 0:
                    continue
                candidate = travelled + distance(points[n], there)
                if candidate < best.get(m, math.inf) and self.segment_is_valid(points[n], there):
                    best[m], previous[m] = candidate, n
                    heapq.heappush(queue, (candidate + distance(there, goal), candidate, m))
        return None, math.inf

    def octile_optimum(self, start_cell, goal_cell):
        """The 8-way path's length between two free cells' centres, inside the
        map; a diagonal step is refused only when both cells beside it are
        blocked (it would pass through their meeting corner)."""
        best = {start_cell: 0.0}
        queue = [(0.0, start_cell)]
        while queue:
            distance, (x, y) = heapq.heappop(queue)
            if (x, y) == goal_cell:
                return distance
            if distance > best[(x, y)]:
                continue
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    nx, ny = x + dx, y + dy
                    if (dx, dy) == (0, 0) or not (0 <= nx < self.width and 0 <= ny < self.height) \
                            or self.blocked(nx, ny):
                        continue
                    if dx and dy and self.blocked(x + dx, y) and self.blocked(x, y + dy):
                        continue
                    candidate = distance + (math.sqrt(2) if dx and dy else 1.0)
                    if candidate < best.get((nx, ny), math.inf):
                        best[(nx, ny)] = candidate
                        heapq.heappush(queue, (candidate, (nx, ny)))
        return math.inf


def _sign(value):
    return (value > 0) - (value < 0)
