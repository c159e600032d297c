"""Grid maps in the text format of the grid pathfinding benchmarks ("type
octile", height, width, "map", then the rows; "." free, "@" blocked), made
from a seed, for the benchmarks and for the tests' map files:

    python3 bench/grid_maps.py KIND WIDTH HEIGHT [SEED] > map.map
    python3 bench/grid_maps.py --corners map.map

KIND is one of:
  open    an open field with a few scattered blocks
  maze    a maze of one-cell corridors and one-cell walls
  rooms   a game-like level: rooms of many sizes, corridors between some,
          doors, and pillars and crates inside some rooms
  random  every cell blocked with probability a third

--corners prints how many corners the map's blocked cells have once merged
into rectangles (runs in a row, merged with equal runs in the rows below).
"""

import random
import sys

FREE, BLOCKED = ".", "@"


def blank(width, height, cell):
    return [[cell] * width for _ in range(height)]


def open_field(width, height, rng):
    rows = blank(width, height, FREE)
    for _ in range(max(1, width * height // 64)):
        w, h = rng.randint(1, 3), rng.randint(1, 3)
        x, y = rng.randrange(width - w + 1), rng.randrange(height - h + 1)
        for row in rows[y:y + h]:
            row[x:x + w] = [BLOCKED] * w
    return rows


def maze(width, height, rng):
    """Passages on the odd cells, carved by a depth-first walk."""
    rows = blank(width, height, BLOCKED)
    columns, lines = (width - 1) // 2, (height - 1) // 2
    seen = [[False] * columns for _ in range(lines)]
    stack = [(0, 0)]
    seen[0][0] = True
    rows[1][1] = FREE
    while stack:
        x, y = stack[-1]
        steps = [(dx, dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                 if 0 <= x + dx < columns and 0 <= y + dy < lines and not seen[y + dy][x + dx]]
        if not steps:
            stack.pop()
            continue
        dx, dy = rng.choice(steps)
        seen[y + dy][x + dx] = True
        rows[2 * y + 1 + dy][2 * x + 1 + dx] = FREE
        rows[2 * (y + dy) + 1][2 * (x + dx) + 1] = FREE
        stack.append((x + dx, y + dy))
    return rows


def rooms(width, height, rng):
    """A level split again and again into rooms, by walls with a door or two
    each and now and then by a corridor between two such walls, with pillars
    and crates left in some rooms."""
    rows = blank(width, height, FREE)
    # Rooms grow with the map, to 24 cells across at the most.
    small = max(6, min(24, width // 20))
    margin = max(3, small // 3)

    def fill(across, c0, c1, s0, s1, cell):
        """Cells c0 to c1 across the cut and s0 to s1 along it."""
        x0, x1, y0, y1 = (c0, c1, s0, s1) if across == "x" else (s0, s1, c0, c1)
        for y in range(y0, y1):
            rows[y][x0:x1] = [cell] * (x1 - x0)

    def split(x0, y0, x1, y1):
        w, h = x1 - x0, y1 - y0
        if w < small and h < small or (w < 2 * small and h < 2 * small and rng.random() < 0.3):
            furnish(x0, y0, x1, y1)
            return
        thick, gap = (1 if rng.random() < 0.7 else 2), rng.randint(2, 3)
        band = 2 * thick + gap if rng.random() < 0.25 else thick
        if max(w, h) < 2 * margin + band + 1:
            band = thick
        if max(w, h) < 2 * margin + band + 1:
            furnish(x0, y0, x1, y1)
            return
        across = "x" if w >= h else "y"
        lo, hi, s0, s1 = (x0, x1, y0, y1) if across == "x" else (y0, y1, x0, x1)
        cut = rng.randint(lo + margin, hi - margin - band)
        walls = [(cut, cut + thick)] + ([(cut + thick + gap, cut + band)] if band > thick else [])
        for c0, c1 in walls:
            fill(across, c0, c1, s0, s1, BLOCKED)
            for _ in range(rng.randint(1, 2)):
                door = rng.randint(s0, s1 - 3)
                fill(across, c0, c1, door, door + rng.randint(1, 3), FREE)
        if across == "x":
            split(x0, y0, cut, y1)
            split(cut + band, y0, x1, y1)
        else:
            split(x0, y0, x1, cut)
            split(x0, cut + band, x1, y1)

    def furnish(x0, y0, x1, y1):
        for _ in range(rng.randint(0, (x1 - x0) * (y1 - y0) // 300)):
            w, h = rng.randint(1, 3), rng.randint(1, 3)
            if x1 - x0 - w - 2 < 1 or y1 - y0 - h - 2 < 1:
                continue
            x, y = rng.randint(x0 + 1, x1 - w - 1), rng.randint(y0 + 1, y1 - h - 1)
            fill("x", x, x + w, y, y + h, BLOCKED)

    split(0, 0, width, height)
    return rows


def random_cells(width, height, rng):
    return [[BLOCKED if rng.random() < 1 / 3 else FREE for _ in range(width)] for _ in range(height)]


KINDS = {"open": open_field, "maze": maze, "rooms": rooms, "random": random_cells}


def map_text(kind, width, height, seed):
    rows = KINDS[kind](width, height, random.Random(seed))
    return f"type octile\nheight {height}\nwidth {width}\nmap\n" + "".join("".join(row) + "\n" for row in rows)


def map_rows(text):
    lines = text.splitlines()
    height = int(lines[1].split()[1])
    return lines[4:4 + height]


def merged_corners(rows):
    """Corners of the blocked cells merged as the library merges them: each
    row's runs of blocked cells, a run joined to the same run in the rows
    below."""
    open_runs = {}
    rectangles = 0
    for row in rows + [""]:
        runs, x = set(), 0
        while x < len(row):
            if row[x] == FREE:
                x += 1
                continue
            start = x
            while x < len(row) and row[x] != FREE:
                x += 1
            runs.add((start, x))
        rectangles += len(set(open_runs) - runs)
        open_runs = {run: True for run in runs}
    return 4 * rectangles


def main(arguments):
    if arguments[:1] == ["--corners"]:
        with open(arguments[1], encoding="utf-8") as source:
            print(merged_corners(map_rows(source.read())))
        return 0
    if len(arguments) not in (3, 4) or arguments[0] not in KINDS:
        print(__doc__, file=sys.stderr)
        return 2
    kind, width, height = arguments[0], int(arguments[1]), int(arguments[2])
    seed = int(arguments[3]) if len(arguments) == 4 else 1
    sys.stdout.write(map_text(kind, width, height, seed))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
