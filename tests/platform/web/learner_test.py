"""The page for learners in headless Chromium, each case on the device it is
about: the state beside the frame worked out once a change, not once a
frame, and a drag step's one call into the program; large worlds; edits
by touch and keys, undo and redo, the start and the goal dragged.

usage: learner_test.py PAGE_FOLDER TAMREL_SCENE
"""

import base64
import json
import os
import socket
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test as page_test  # noqa: E402
from browser_test import check, same  # noqa: E402
import explore_test  # noqa: E402
from explore_test import SEED, SceneTool, inside, open_tab, polygons_of, run_tests  # noqa: E402

# Counts every call the page makes into the program's module from now on,
# by the export's name. The module puts its own function in an export's
# place at its first call, which must not undo the count.
COUNT_CALLS = """(() => {
  tamrel.calls = {};
  const module = tamrel.module;
  for (const name of Object.keys(module).filter((key) => key.startsWith('_tamrel'))) {
    let real = module[name];
    const counted = (...args) => { tamrel.calls[name] = (tamrel.calls[name] || 0) + 1; return real(...args); };
    Object.defineProperty(module, name, { configurable: true, get: () => counted,
      set: (replacing) => { real = replacing; } });
  }
})()"""


class Scene(SceneTool):
    """tamrel-scene, also on a world's text."""

    def world_file(self, world_text):
        self.runs += 1
        path = os.path.join(self.folder, f"world-{self.runs}.json")
        with open(path, "w") as out:
            out.write(world_text)
        return path

    def world_json(self, world_text):
        """tamrel-scene --json of the world."""
        return self.json("--world", self.world_file(world_text))[0]


class Explore(explore_test.Explore):
    """The panel of one tab; the world read as "Save world" writes it, from
    the page itself rather than from a download."""

    def saved_world(self):
        return self.page.evaluate("tamrel.explore.worldText()")


def page_state(page):
    """The program's state beside the frame, by its fields' names."""
    return page.evaluate("(() => { const at = tamrel.module._tamrelPageState(0);"
                         " const f = new Int32Array(tamrel.module.HEAPU8.buffer, at, tamrel.facts.stateFields.length);"
                         " return Object.fromEntries(tamrel.facts.stateFields.map((n, k) => [n, f[k]])); })()")


def test_state_once_a_change(browser, base, tool, downloads):
    """The mouse moving over the canvas changes nothing that the state is
    worked out from: the figures and the description stay as they were made;
    a click that moves the start makes them again, for the new world."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    page = tab.page
    explore.switch("explore-shortest", True)
    page.evaluate("window.scrollTo(0, 0)")
    page.evaluate("tamrel.heldFigures = tamrel.explore.figures")
    before = page_state(page)
    label = page.evaluate("document.querySelector('.tamrel-picture canvas').getAttribute('aria-label')")
    for k in range(8):
        tab.move_canvas(60 + 50 * k, 40 + 30 * k)
    after = page_state(page)
    kept = page.evaluate("tamrel.heldFigures === tamrel.explore.figures")
    check("mouse moves leave the state's revision and the figures as they were worked out",
          after["revision"] == before["revision"] and kept and after["cursorX"] != before["cursorX"],
          (before, after, kept))
    check("and the description", label == page.evaluate(
        "document.querySelector('.tamrel-picture canvas').getAttribute('aria-label')"))
    tab.click_canvas(120, 200)
    clicked = page_state(page)
    figures = explore.figures()
    scene = tool.world_json(explore.saved_world())
    check("a click makes the state again, with the new world's figures",
          clicked["revision"] != after["revision"] and not page.evaluate("tamrel.heldFigures === tamrel.explore.figures")
          and figures["greedyLength"] == scene["routeLength"] and figures["arrived"] == scene["routeReachesGoal"],
          (figures["greedyLength"], scene["routeLength"]))
    page.call("Page.close")


def test_one_call_a_drag_step(browser, base, tool, downloads):
    """With the shortest route and the walk shown, one step of a dragged
    obstacle is one call into the program, which brings the new world's
    figures with it."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    page = tab.page
    explore.switch("explore-shortest", True)
    explore.switch("explore-walk", True)
    explore.switch("explore-edit", True)
    polygons = polygons_of(explore.saved_world())
    x, y = inside(polygons[3])
    page.mouse("mouseMoved", *explore.page_point_of_world(x, y))
    page.mouse("mousePressed", *explore.page_point_of_world(x, y), "left", clickCount=1)
    tab.settle()
    page.evaluate(COUNT_CALLS)
    page.mouse("mouseMoved", *explore.page_point_of_world(x + 9, y - 4), "left", buttons=1)
    tab.settle()
    calls = page.evaluate("tamrel.calls")
    page.mouse("mouseReleased", *explore.page_point_of_world(x + 9, y - 4), "left", clickCount=1)
    tab.settle()
    check("one drag step is one call into the program", calls == {"_tamrelMoveObstacle": 1}, calls)
    figures = explore.figures()
    scene = tool.world_json(explore.saved_world())
    shortest = scene["shortest"]
    check("and brings the moved world's figures",
          figures["greedyLength"] == scene["routeLength"] and figures["greedyHops"] == len(scene["route"]) - 1
          and figures["shortestLength"] == (shortest["length"] if shortest else None),
          (figures["greedyLength"], scene["routeLength"]))
    check("no page error", page.errors() == [], page.errors())
    page.call("Page.close")


def world_of_corners(corners):
    """A world's text of exactly that many corners: small triangles, and a
    square or two, in rows over the drawing area, none touching another."""
    quads = {0: 0, 1: 1, 2: 2}[corners % 3]
    count = (corners - 4 * quads) // 3 + quads
    polygons = []
    for k in range(count):
        x, y = -310 + (k % 20) * 31, -150 + (k // 20) * 30
        polygons.append([[x, y], [x + 12, y], [x + 12, y + 12], [x, y + 12]] if k >= count - quads
                        else [[x, y], [x + 12, y], [x + 6, y + 10]])
    return json.dumps({"polygons": polygons})


def memory(page):
    """The program's memory, the bytes in use on its heap, and the page's
    script heap after a garbage collection."""
    page.call("HeapProfiler.collectGarbage")
    script = page.call("Runtime.getHeapUsage")["usedSize"]
    return page.evaluate("[tamrel.module.HEAPU8.length, tamrel.module._tamrelHeapInUse()]") + [script]


def test_large_worlds(browser, base, tool, downloads):
    """The page says how large a world it takes, opens one at its limit,
    refuses one a corner over it and a file over its size, the file
    unread; a burst of drag moves is one rebuild, to the last of them."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    page = tab.page
    corners, largest = page.evaluate("[tamrel.facts.largestWorldCorners, tamrel.facts.largestWorldBytes]")
    limits = explore.text("explore-limits")
    check("the page says how large a world it opens",
          f"up to {corners} corners" in limits and f"{largest // (1024 * 1024)} MB" in limits, limits)

    at_limit = tool.world_file(world_of_corners(corners))
    explore.open_file(at_limit)
    check(f"a world of {corners} corners opens, drawn as tamrel-scene draws it",
          same(tab.canvas(), tool.png("--world", at_limit)) is None, explore.text("explore-message"))
    shown = tab.canvas()
    over = tool.world_file(world_of_corners(corners + 1))
    explore.open_file(over)
    message = explore.text("explore-message")
    check("one of a corner more is refused, named by its corners, and the world stays",
          f"has {corners + 1} corners" in message and same(tab.canvas(), shown) is None, message)

    before = memory(page)
    for size in (largest + 1, 80 * 1024 * 1024):
        path = os.path.join(tool.folder, f"large-{size}.json")
        with open(path, "wb") as out:
            out.write(b'{"polygons": []}')
            out.truncate(size)
        explore.open_file(path)
        message = explore.text("explore-message")
        check(f"a file of {size} bytes is refused by its size", "was not opened" in message
              and "this page opens files of up to" in message and same(tab.canvas(), shown) is None, message)
    after = memory(page)
    check("and neither the program nor the page's scripts hold it (its memory the same as before)",
          after[:2] == before[:2] and after[2] - before[2] < 4 * 1024 * 1024, (before, after))

    explore.switch("explore-edit", True)
    x, y = inside(polygons_of(explore.saved_world())[25])
    page.evaluate(COUNT_CALLS)
    point = explore.page_point_of_world
    burst = [point(x, y)] + [point(x + k, y - k // 2) for k in range(1, 11)]
    page.evaluate(f"""(() => {{ const canvas = document.querySelector('.tamrel-picture canvas');
      const points = {json.dumps(burst)};
      const event = (type, [clientX, clientY]) => new MouseEvent(type, {{bubbles: true, button: 0, buttons: 1,
        clientX, clientY}});
      canvas.dispatchEvent(event('mousedown', points[0]));
      points.slice(1).forEach((at) => canvas.dispatchEvent(event('mousemove', at)));
      window.dispatchEvent(event('mouseup', points[points.length - 1])); }})()""")
    tab.settle()
    calls = dict(page.evaluate("tamrel.calls"))
    moved = polygons_of(explore.saved_world())[25]
    wanted = [[cx + 10, cy - 5] for cx, cy in json.loads(world_of_corners(corners))["polygons"][25]]
    check("ten moves and the release in one burst are one rebuild, to the last move",
          calls.get("_tamrelMoveObstacle") == 1 and moved == wanted, (calls, moved, wanted))
    check("no page error with large worlds", page.errors() == [], page.errors())
    page.call("Page.close")


def phone_fingers(tab):
    """On a phone tab scrolled to its top: the viewport point of a world
    point's pixel, as the dialog is scaled there."""
    tab.page.evaluate("window.scrollTo(0, 0)")
    canvas = tab.box("document.querySelector('.tamrel-picture canvas')")

    def finger_at(x, y, finger=0):
        px, py = x + page_test.WIDTH // 2, page_test.HEIGHT // 2 - y
        return {"x": canvas[0] + (px + 0.5) * (canvas[2] - canvas[0]) / page_test.WIDTH,
                "y": canvas[1] + (py + 0.5) * (canvas[3] - canvas[1]) / page_test.HEIGHT, "id": finger}
    return finger_at


def touch(page, kind, *points):
    page.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": list(points)})


def test_touch_edits(browser, base, tool, downloads):
    """On a phone: a tap selects an obstacle and the Delete button removes
    it; a second finger ends a drag where the first left it and moves
    nothing more; two fingers at once move nothing."""
    explore = Explore.on_phone(browser, base, downloads)
    tab, page = explore.tab, explore.page
    before = polygons_of(explore.saved_world())
    explore.switch("explore-edit", True)
    finger_at = phone_fingers(tab)
    x, y = inside(before[2])
    touch(page, "touchStart", finger_at(x, y))
    touch(page, "touchEnd")
    tab.settle()
    picked = explore.text("explore-picker")
    outline = page.evaluate("!document.querySelector('.explore-selection').hasAttribute('hidden')")
    check("a tap on an obstacle selects it, outlined over the canvas", picked.startswith("Obstacle 3 of ") and outline,
          (picked, outline))
    check("and moves nothing", polygons_of(explore.saved_world()) == before)
    explore.click("explore-delete")
    world = explore.saved_world()
    check('"Delete" removes the selected obstacle, drawn as tamrel-scene draws the rest',
          polygons_of(world) == before[:2] + before[3:] and same(tab.canvas(), tool.world_png(world)) is None,
          explore.text("explore-message"))
    before = polygons_of(world)

    finger_at = phone_fingers(tab)
    x, y = inside(before[0])
    first = lambda k: finger_at(x + 2 * k, y, 0)  # noqa: E731
    touch(page, "touchStart", first(0))
    for k in range(1, 6):
        touch(page, "touchMove", first(k))
    touch(page, "touchStart", first(5), finger_at(x + 100, y - 60, 1))
    for k in range(1, 8):
        touch(page, "touchMove", first(5 + 9 * k), finger_at(x + 100 - 9 * k, y - 60 + 5 * k, 1))
    touch(page, "touchEnd", finger_at(x + 100, y - 60, 1))
    touch(page, "touchMove", finger_at(x + 150, y - 80, 1))
    touch(page, "touchEnd")
    tab.settle()
    after = polygons_of(explore.saved_world())
    check("a second finger ends the drag where the first had taken it, and moves nothing more",
          after[0] == [[cx + 10, cy] for cx, cy in before[0]] and after[1:] == before[1:], (after[0], before[0]))
    before = after

    x, y = inside(before[1])
    touch(page, "touchStart", finger_at(x, y, 0), finger_at(x + 40, y, 1))
    for k in range(1, 6):
        touch(page, "touchMove", finger_at(x - 8 * k, y, 0), finger_at(x + 40 + 8 * k, y, 1))
    touch(page, "touchEnd")
    tab.settle()
    check("two fingers at once move nothing", polygons_of(explore.saved_world()) == before)

    finger_at = phone_fingers(tab)
    x, y = inside(before[1])
    elsewhere = tab.box("document.getElementById('explore-title')")
    off = {"x": (elsewhere[0] + elsewhere[2]) / 2, "y": (elsewhere[1] + elsewhere[3]) / 2, "id": 1}
    touch(page, "touchStart", finger_at(x, y))
    touch(page, "touchMove", finger_at(x + 4, y))
    touch(page, "touchStart", finger_at(x + 4, y), off)
    for k in range(1, 5):
        touch(page, "touchMove", finger_at(x + 4 + 10 * k, y), {**off, "x": off["x"] + 10 * k})
    touch(page, "touchEnd")
    tab.settle()
    after = polygons_of(explore.saved_world())
    check("a second finger off the canvas ends the drag too",
          after[1] == [[cx + 4, cy] for cx, cy in before[1]], (after[1][0], before[1][0]))
    before = after

    finger_at = phone_fingers(tab)
    x, y = inside(before[1])
    touch(page, "touchStart", finger_at(x, y))
    for k in range(1, 6):
        touch(page, "touchMove", finger_at(x + 3 * k, y - 2 * k))
    tab.settle()
    page.call("Input.dispatchTouchEvent", {"type": "touchCancel", "touchPoints": []})
    tab.settle()
    check("a drag whose touch the browser cancels is taken back", polygons_of(explore.saved_world()) == before)
    check("no page error on the phone's edits", page.errors() == [], page.errors())
    page.call("Page.close")


def test_keyboard_edits(browser, base, tool, downloads):
    """With the keyboard alone: Tab to the obstacle picker, Page Down to
    select, the arrows to move by a pixel and by ten with Shift, Delete to
    remove; Ctrl+Z and Ctrl+Y through the edits, each frame exactly the one
    before."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    page = tab.page
    seed_frame = tab.canvas()
    before = polygons_of(explore.saved_world())
    explore.switch("explore-edit", True)
    explore.key("Tab", 9)
    explore.key("Tab", 9)
    focused = page.evaluate("document.activeElement.id")
    check("Tab from the edit switch reaches Add, then the obstacle picker", focused == "explore-picker", focused)
    explore.key("PageDown", 34)
    explore.key("PageDown", 34)
    picked = explore.text("explore-picker")
    check("Page Down selects the obstacles in turn", picked.startswith("Obstacle 2 of "), picked)
    frames = [tab.canvas()]
    for _ in range(3):
        explore.key("ArrowRight", 39)
    page.call_all(page.key_events("Shift", "ShiftLeft", 16)[:1])
    page.call("Input.dispatchKeyEvent", {"type": "keyDown", "key": "ArrowUp", "code": "ArrowUp",
                                         "windowsVirtualKeyCode": 38, "modifiers": 8})
    page.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": "ArrowUp", "code": "ArrowUp",
                                         "windowsVirtualKeyCode": 38, "modifiers": 8})
    page.call_all(page.key_events("Shift", "ShiftLeft", 16)[1:])
    tab.settle()
    moved = polygons_of(explore.saved_world())
    check("the arrows move it by a pixel, Shift+Up by ten", moved[1] == [[cx + 3, cy + 10] for cx, cy in before[1]]
          and moved[:1] + moved[2:] == before[:1] + before[2:], (moved[1], before[1]))
    frames.append(tab.canvas())
    explore.key("Delete", 46)
    removed = polygons_of(explore.saved_world())
    check("Delete on the picker removes the selected obstacle", removed == moved[:1] + moved[2:])
    frames.append(tab.canvas())

    def control(key, code, virtual_key, shift=False):
        modifiers = 2 | (8 if shift else 0)
        for kind in ("keyDown", "keyUp"):
            page.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                 "windowsVirtualKeyCode": virtual_key, "modifiers": modifiers})
        tab.settle()

    control("z", "KeyZ", 90)
    undone_once = same(tab.canvas(), frames[1])
    control("z", "KeyZ", 90)
    check("Ctrl+Z undoes the delete, then the key moves (one step), to the very frames before",
          undone_once is None and same(tab.canvas(), frames[0]) is None, (undone_once, same(tab.canvas(), frames[0])))
    control("y", "KeyY", 89)
    redone = same(tab.canvas(), frames[1])
    control("z", "KeyZ", 90, shift=True)
    check("Ctrl+Y and Ctrl+Shift+Z make them again, frame for frame",
          redone is None and same(tab.canvas(), frames[2]) is None, (redone, same(tab.canvas(), frames[2])))
    explore.click("explore-seed-world")
    seed_again = json.loads(explore.saved_world())
    shared = page.evaluate("[document.getElementById('share-seed').hidden, document.getElementById('share-changed').hidden]")
    check("Back to the seed's world brings the seed's obstacles and its frame, and the seed's command",
          seed_again["polygons"] == before and same(tab.canvas(), seed_frame) is None and shared == [False, True],
          shared)
    check("no page error on the keyboard's edits", page.errors() == [], page.errors())
    page.call("Page.close")


def test_start_and_goal_dragged(browser, base, tool, downloads):
    """In edit mode the start and the goal are dragged by the mouse, each by
    exactly the pointer's move, and undo puts them back."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    page = tab.page
    first = tab.canvas()
    explore.switch("explore-edit", True)
    for (x, y), (dx, dy) in (((-200, 0), (30, 21)), ((200, 0), (-45, -33))):
        point = explore.page_point_of_world
        page.mouse("mouseMoved", *point(x + 3, y - 2))
        page.mouse("mousePressed", *point(x + 3, y - 2), "left", clickCount=1)
        for k in range(1, 4):
            page.mouse("mouseMoved", *point(x + 3 + dx * k // 3, y - 2 + dy * k // 3), "left", buttons=1)
        page.mouse("mouseReleased", *point(x + 3 + dx, y - 2 + dy), "left", clickCount=1)
        tab.settle()
    world = json.loads(explore.saved_world())
    check("the start and the goal each move by the drag's move", world["start"] == [-170, 21]
          and world["goal"] == [155, -33] and world["cursor"] == [0, 0], (world["start"], world["goal"]))
    check("drawn as tamrel-scene draws the saved world",
          same(tab.canvas(), tool.world_png(explore.saved_world())) is None)
    explore.click("explore-undo")
    explore.click("explore-undo")
    check("two undos give the first frame again", same(tab.canvas(), first) is None)
    page.call("Page.close")


def named(scene, index):
    """A node of tamrel-scene --json as a learner finds it on the picture."""
    node = scene["nodes"][index]
    what = (("the start" if index == 0 else "the goal") if node["poly"] < 0
            else f"corner {node['vertex'] + 1} of obstacle {node['poly'] + 1}")
    return f"node {index} ({what}, at ({round(node['x'])}, {round(node['y'])}))"


def test_learners_walk(browser, base, tool, downloads):
    """The walk's step in one sentence that names findable nodes, with the
    links it chooses among in a table outside the live region; the focus
    kept on a step control at both ends; Play to the end; the legend in the
    program's colours."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    page = tab.page
    scene = tool.world_json(explore.saved_world())
    route, hops = scene["route"], len(scene["route"]) - 1
    explore.switch("explore-walk", True)
    explore.click("explore-next")
    node = scene["nodes"][route[1]]
    links = len(scene["links"][route[1]])
    wanted = (f"Step 1 of {hops}: at {named(scene, route[1])}, {node['h']:.1f} from the goal; it takes the link to "
              f"{named(scene, route[2]).replace(' (', ' next (', 1)}, the nearest to the goal of its {links} "
              f"link{'s' if links != 1 else ''}.")
    spoken = page.evaluate("[...document.querySelectorAll('[aria-live]')].map((e) => e.textContent)")
    check("a step is one sentence, the nodes named by obstacle, corner and place", explore.text("explore-step") == wanted,
          (explore.text("explore-step"), wanted))
    check("and the live regions say only that sentence", wanted in spoken and not any(
        "Distance to the goal" in text for text in spoken), spoken)
    rows = page.evaluate("[...document.querySelectorAll('#explore-candidates tbody tr')].map((r) =>"
                         " [...r.cells].map((c) => c.textContent))")
    nearest = min(scene["links"][route[1]], key=lambda link: scene["nodes"][link["target"]]["h"])["target"]
    taken = [row for row in rows if row[3] == "taken next"]
    check("the table lists the node's links, nearest to the goal first, the one taken marked",
          len(rows) == links and rows[0][0].startswith(f"node {nearest} (") and len(taken) == 1
          and taken[0][0].startswith(f"node {route[2]} ("), rows[:3])

    # The focus is on Next, which the end disables.
    explore.key("End", 35)
    focused = page.evaluate("document.activeElement.id")
    check("at the walk's end the focus stays on a step control", focused == "explore-back", focused)
    explore.click("explore-back")
    explore.key("Home", 36)
    explore.click("explore-next")
    explore.key("Home", 36)
    page.evaluate("document.getElementById('explore-back').focus()")
    explore.key("Home", 36)
    focused = page.evaluate("document.activeElement.id")
    check("and at its start", focused == "explore-next", focused)

    page.evaluate("document.getElementById('explore-speed').value = '20'")
    explore.click("explore-play")
    page.wait_for("document.getElementById('explore-play').textContent === 'Play'")
    tab.settle()
    last = tool.png("--world", tool.world_file(explore.saved_world()), "--walk-steps", str(hops))
    check("Play walks to the walk's end, drawn as tamrel-scene draws its last step",
          explore.text("explore-step").startswith(f"Step {hops} of {hops}:") and same(tab.canvas(), last) is None,
          explore.text("explore-step"))

    colours = page.evaluate("Object.fromEntries([...document.querySelectorAll('#legend [data-colour]')].map((i) =>"
                            " [i.dataset.colour, getComputedStyle(i.querySelector('.swatch')).getPropertyValue('--colour')"
                            ".trim()]))")
    facts = tool.facts

    def css(name):
        value = facts[name]
        return "#%02x%02x%02x" % (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)
    wanted_colours = {"start": css("START_COLOUR"), "goal": css("GOAL_COLOUR"), "cursor": css("CURSOR_COLOUR"),
                      "route": css("ROUTE_COLOUR")}
    check("the legend shows the program's own colours", all(colours.get(k) == v for k, v in wanted_colours.items()),
          (colours, wanted_colours))
    shown = page.evaluate("[...document.querySelectorAll('#legend li')].filter((i) => !i.hidden)"
                          ".map((i) => i.dataset.colour)")
    check("and those of the options on only", "walkNext" in shown and "shortest" not in shown, shown)
    check("no page error in the walk", page.errors() == [], page.errors())
    page.call("Page.close")


def test_nowhere_to_go(browser, base, tool, downloads):
    """With every obstacle deleted the start sees the goal, and the panel
    says why the walk has nowhere to go: the program's graph never joins
    them directly."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    explore.open_file(tool.world_file('{"polygons": []}'))
    explore.switch("explore-shortest", True)
    explore.switch("explore-walk", True)
    figures = explore.text("explore-figures")
    why = tab.page.evaluate("[document.getElementById('explore-why').hidden,"
                            " document.getElementById('explore-why').textContent]")
    direct = explore.text("about-direct")
    check("no route: the figures say the graph never links the start and the goal directly",
          "No route of the graph reaches the goal." in figures and direct in figures, figures)
    check("and the walk's end says why it stopped", not why[0] and explore.text("about-stops") in why[1]
          and direct in why[1] and "nowhere to go" in explore.text("explore-step"), why)
    tab.page.call("Page.close")


def test_buried_goal_said(browser, base, tool, downloads):
    """A goal inside an obstacle: the walk's end and the figures say that it
    lies inside that very obstacle; a goal in the open says nothing of it."""
    ring = [[-300, -150], [-250, -150], [-250, -100], [-300, -100]]
    around = [[100, -50], [300, -50], [300, 50], [100, 50]]
    cases = [("the goal inside obstacle 2", {"polygons": [ring, around], "goal": [200, 0]},
              "The goal lies inside obstacle 2"),
             ("the goal in the open", {"polygons": [ring], "goal": [200, 0]}, None)]
    for what, world, said in cases:
        tab = open_tab(browser, base + "index.html")
        explore = Explore(browser, tab, downloads)
        explore.open_file(tool.world_file(json.dumps(world)))
        explore.switch("explore-shortest", True)
        explore.switch("explore-walk", True)
        explore.click("explore-last")
        why = explore.text("explore-why")
        figures = explore.text("explore-figures")
        check(f"{what}: the walk's end and the figures say so" if said else f"{what}: nothing is said of it",
              (said in why and said in figures) if said else "lies inside" not in why + figures, (why, figures))
        tab.page.call("Page.close")


def packed(world_text):
    """A world packed as the page packs it into a link: deflated, URL-safe
    base64 without padding."""
    squeezer = zlib.compressobj(9, zlib.DEFLATED, -15)
    data = squeezer.compress(world_text.encode()) + squeezer.flush()
    return base64.urlsafe_b64encode(data).decode().rstrip("=")


def test_share_in_the_fragment(browser, base, tool, downloads):
    """Share puts the world after the "#": the largest world the page takes,
    and one of 2,000 obstacles, both open from the server run-web.sh runs
    (Python's http.server, which answers 414 to a long address), the first
    on exactly its frame, the second refused by its corners; what the page
    does not read is named as ignored."""
    # The server tells when it listens; port 0 would not name the port, so
    # a free one is asked of the system first.
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    server = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory",
                               tool.page_folder, str(port)], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True)
    try:
        listening = server.stdout.readline()
        check("run-web.sh's server listens", "Serving HTTP" in listening, listening)
        served = f"http://127.0.0.1:{port}/"
        tab = open_tab(browser, served + "index.html")
        explore = Explore(browser, tab, downloads)
        corners = tab.page.evaluate("tamrel.facts.largestWorldCorners")
        explore.open_file(tool.world_file(world_of_corners(corners)))
        explore.click("explore-share")
        tab.page.wait_for("!document.getElementById('explore-shared').hidden")
        link = tab.page.evaluate("document.getElementById('explore-link').href")
        shown = tab.canvas()
        tab.page.call("Page.close")
        check("the share link holds the world after the #, not in its query",
              "#world=" in link and "?" not in link, link[:80])

        tab = page_test.open_tab(browser, link.replace("index.html#", "index.html?seed=7&utm_source=mail#"))
        tab.started()
        tab.page.wait_for("tamrel.linkedWorldDone")
        tab.settle()
        check(f"a link to the largest world the page takes ({len(link)} characters) opens on exactly its frame",
              same(tab.canvas(), shown) is None, tab.page.evaluate("document.getElementById('explore-message').textContent"))
        check("and names what of the link the page does not read", 'The link\'s "utm_source" is not the page\'s and '
              "was ignored." in tab.status(), tab.status())
        tab.page.call("Page.close")

        huge = json.dumps({"polygons": [[[x, y], [x + 3, y], [x, y + 3]]
                                        for x in range(-300, 300, 12) for y in range(-150, 150, 7)][:2000]})
        link = served + "index.html#world=" + packed(huge)
        tab = page_test.open_tab(browser, link)
        tab.started()
        tab.page.wait_for("tamrel.linkedWorldDone")
        message = tab.page.evaluate("document.getElementById('explore-message').textContent")
        check(f"a link of 2,000 obstacles ({len(link)} characters) reaches the page from the server, which refuses "
              "the world by its corners", "has 6000 corners" in message and "was not opened" in message, message)
        tab.page.call("Page.close")
    finally:
        server.terminate()
        server.wait()


def description(scene):
    """The drawing area in words, made from tamrel-scene --json."""
    steps = len(scene["route"]) - 1
    start, goal = [int(v) for v in scene["start"]], [int(v) for v in scene["goal"]]
    route = (f"the greedy route reaches the goal in {steps} step{'s' if steps != 1 else ''}" if scene["routeReachesGoal"]
             else f"the greedy route stops after {steps} step{'s' if steps != 1 else ''} without reaching the goal")
    count = len(scene["polygons"])
    return (f"The drawing area: {count} obstacle{'s' if count != 1 else ''}, the start at ({start[0]}, {start[1]}), "
            f"the goal at ({goal[0]}, {goal[1]}); {route}.")


def test_words_of_few_obstacles(browser, base, tool, downloads):
    """The canvas's words count the obstacles in good English: none, one,
    two."""
    square = [[-50, -50], [50, -50], [50, 50], [-50, 50]]
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    for count in (0, 1, 2):
        world = json.dumps({"polygons": [[[x + 200 * k - 200, y + 100] for x, y in square] for k in range(count)]})
        explore.open_file(tool.world_file(world))
        label = tab.page.evaluate("document.querySelector('.tamrel-picture canvas').getAttribute('aria-label')")
        wanted = description(tool.world_json(world))
        check(f"{count} obstacle(s): {label}", label == wanted, (label, wanted))
    tab.page.call("Page.close")


# The canvas's words when the first picture reaches it, caught as the page
# makes its state object.
FIRST_WORDS = """(() => { let kept; Object.defineProperty(window, 'tamrel', { configurable: true, get: () => kept,
  set: (tamrel) => { kept = tamrel; tamrel.watchPresent = (canvas) => {
    if (tamrel.firstWords === undefined) tamrel.firstWords = canvas.getAttribute('aria-label'); }; } }); })();"""


def test_end_and_restart(browser, base, tool, downloads):
    """The canvas is described from its first frame; after Quit every
    control of the panel is disabled with a line saying why; after a restart
    the figures and the words are the new world's before any input."""
    page = browser.new_page()
    page.before_scripts(FIRST_WORDS)
    page.open(base + "index.html?seed=7")
    tab = page_test.TamrelTab(page)
    tab.started()
    page.wait_for("!document.getElementById('explore').hidden")
    explore = Explore(browser, tab, downloads)
    first = tool.json("--seed", "7")[0]
    check("the canvas says what it shows from its first frame, word for word",
          page.evaluate("tamrel.firstWords") == description(first), (page.evaluate("tamrel.firstWords"),
                                                                       description(first)))
    tab.press("Check Tamrel")
    explore.switch("explore-shortest", True)
    second = tool.json("--seed", "7", "--regenerations", "1")[0]
    check("the figures are those of the world on the canvas", explore.figures()["greedyLength"] == second["routeLength"])
    page.evaluate("window.scrollTo(0, 0)")
    tab.press("Quit")
    tab.status_when_ended()
    enabled = page.evaluate("[...document.querySelectorAll('#explore button, #explore input, #explore select')]"
                            ".filter((c) => !c.matches(':disabled')).map((c) => c.id)")
    check("after Quit every control of the panel is disabled, and a line says why",
          enabled == [] and "Tamrel has ended" in page.evaluate(
              "document.getElementById('explore-ended').hidden ? '' : document.getElementById('explore-ended').textContent"),
          enabled)
    tab.start_again()
    tab.settle()
    figures = explore.figures()
    label = page.evaluate("document.querySelector('.tamrel-picture canvas').getAttribute('aria-label')")
    check("after a restart, before any input, the figures are the new world's",
          figures["greedyLength"] == first["routeLength"] and figures["greedyHops"] == len(first["route"]) - 1
          and explore.text("explore-figures").startswith("The greedy walk"), (figures["greedyLength"], first["routeLength"]))
    check("and so are the canvas's words", label == description(first), label)
    enabled = page.evaluate("[...document.querySelectorAll('#explore button, #explore input')]"
                            ".filter((c) => c.matches(':disabled')).map((c) => c.id)")
    check("and the panel's controls work again", "explore-edit" not in enabled and "explore-shortest" not in enabled
          and page.evaluate("document.getElementById('explore-ended').hidden"), enabled)
    check("no page error at the end and the restart", page.errors() == [], page.errors())
    page.call("Page.close")


def message_parts(page):
    """The panel's message: its headline, and the detail folded under it."""
    return page.evaluate("(() => { const m = document.getElementById('explore-message');"
                         " const d = m.querySelector('details p'); return [m.firstChild ? m.firstChild.textContent : '',"
                         " d ? d.textContent : '']; })()")


def test_plain_messages(browser, base, tool, downloads):
    """A file or link that is no world is named in the page's own words, the
    program's message folded away as the detail; the world stays."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    page = tab.page
    shown = tab.canvas()
    saved = os.path.join(tool.folder, "tamrel.png")
    with open(saved, "wb") as out:
        out.write(explore.download("explore-save-picture", "tamrel.png"))
    binary = os.path.join(tool.folder, "world.bin")
    with open(binary, "wb") as out:
        out.write(bytes(range(256)) * 4)
    text = tool.world_file("polygons: none")
    cases = [
        (saved, "The world was not opened: tamrel.png is not a Tamrel world: it is a PNG picture.", ""),
        (binary, "The world was not opened: world.bin is not a Tamrel world: it is a binary file, not text.", ""),
        (text, f"The world was not opened: {os.path.basename(text)} is not a Tamrel world: it is not JSON, the text a "
               "world is written in.", "malformed JSON"),
    ]
    for path, headline, detail in cases:
        explore.open_file(path)
        got = message_parts(page)
        check(f"{os.path.basename(path)}: {headline.split(': ', 2)[-1]}", got[0] == headline and detail in got[1]
              and (detail or got[1] == "") and same(tab.canvas(), shown) is None, got)
    page.call("Page.close")

    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    explore.click("explore-share")
    tab.page.wait_for("!document.getElementById('explore-shared').hidden")
    explore_link = tab.page.evaluate("document.getElementById('explore-link').href")
    tab.page.call("Page.close")
    cases = [
        (explore_link[:-25], "The link's world was not opened: this link's world is cut short.", "characters are there"),
        (explore_link.split("#")[0] + "#world=12.", "The link's world was not opened: this link's world is cut short.",
         "0 of its 12"),
        (explore_link.split("#")[0] + "#world=%21%21", "The link's world was not opened: this link holds no world.",
         "not a packed world"),
    ]
    for link, headline, detail in cases:
        tab = page_test.open_tab(browser, link)
        tab.started()
        tab.page.wait_for("tamrel.linkedWorldDone")
        got = message_parts(tab.page)
        check(f"a link: {headline.split(': ', 1)[1]}", got[0] == headline and detail in got[1]
              and same(tab.canvas(), tool.png("--seed", str(SEED))) is None, got)
        tab.page.call("Page.close")


# Worlds the page refuses, each with where its fault lies in the page's words.
BAD_WORLDS = [
    ("two-corners.json", {"polygons": [[[0, 0], [10, 0], [0, 10]], [[50, 0], [60, 0]]]}, "obstacle 2"),
    ("no-polygons.json", {"start": [0, 0]}, "the world"),
    ("concave.json", {"polygons": [[[0, 0], [10, 0], [0, 10]], [[0, 0], [10, 0], [10, 10]],
                                   [[0, 0], [100, 0], [100, 100], [50, 10], [0, 100]]]}, "obstacle 3"),
    ("far-start.json", {"polygons": [], "start": [-99999, 0]}, "the x of the start"),
    ("large.json", {"polygons": [], "size": [5000, 300]}, "the size"),
    ("bad-corner.json", {"polygons": [[[0, 0], [10, "x"], [0, 10]]]}, "the y of corner 2 of obstacle 1"),
]


def scene_refusal(tool, path):
    """What tamrel-scene says is wrong with a world file, after the place it names."""
    said = subprocess.run([tool.program, "--world", path, "--png", os.path.join(tool.folder, "refused.png")],
                          capture_output=True, text=True).stderr.splitlines()[0]
    return said.split(": ", 3)[3]


def test_refusals_in_plain_words(browser, base, tool, downloads):
    """A world file the page refuses, opened or in a link: the headline says
    what is wrong and where, in the words tamrel-scene uses for the fault,
    the place as the page names it (obstacle 3, the start); the reader's
    whole message is the detail; the canvas is unchanged."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    page = tab.page
    shown = tab.canvas()
    for name, world, place in BAD_WORLDS:
        path = os.path.join(tool.folder, name)
        with open(path, "w") as out:
            json.dump(world, out)
        words = scene_refusal(tool, path)
        explore.open_file(path)
        got = message_parts(page)
        wanted = f"The world was not opened: {name} is not a world the page opens: {place}: {words}."
        check(f"{name}: {place}: {words}", got[0] == wanted and got[1].endswith(words)
              and same(tab.canvas(), shown) is None, (got, wanted))
    page.call("Page.close")
    name, world, place = BAD_WORLDS[2]
    path = os.path.join(tool.folder, name)
    tab = page_test.open_tab(browser, base + "index.html#world=" + packed(json.dumps(world)))
    tab.started()
    tab.page.wait_for("tamrel.linkedWorldDone")
    got = message_parts(tab.page)
    wanted = f"The link's world was not opened: {place}: {scene_refusal(tool, path)}."
    check(f"a link's world: {place}, in the same words", got[0] == wanted, (got, wanted))
    tab.page.call("Page.close")


def test_touch_means_what_a_visitor_means(browser, base, tool, downloads):
    """On a phone, outside edit mode: a pinch, a cancelled touch and a slow
    drag set neither the start nor the goal; a tap and a long press still
    do."""
    explore = Explore.on_phone(browser, base, downloads)
    tab, page = explore.tab, explore.page
    finger_at = phone_fingers(tab)

    def points():
        world = json.loads(explore.saved_world())
        return world["start"], world["goal"]

    def after(gesture):
        nonlocal finger_at
        finger_at = phone_fingers(tab)
        gesture()
        tab.settle()
        return points()

    first = points()
    pinch = after(lambda: (touch(page, "touchStart", finger_at(-50, 0, 0)),
                           touch(page, "touchStart", finger_at(-50, 0, 0), finger_at(50, 0, 1)),
                           [touch(page, "touchMove", finger_at(-50 - 10 * k, 0, 0), finger_at(50 + 10 * k, 0, 1))
                            for k in range(1, 6)],
                           touch(page, "touchEnd", finger_at(100, 0, 1)), touch(page, "touchEnd")))
    check("a pinch sets neither the start nor the goal", pinch == first, (pinch, first))
    cancelled = after(lambda: (touch(page, "touchStart", finger_at(30, 30)),
                               page.call("Input.dispatchTouchEvent", {"type": "touchCancel", "touchPoints": []})))
    check("a cancelled touch sets nothing", cancelled == first, cancelled)

    def slow_drag():
        # A finger still within the slop when half a second has gone, then
        # on: the time is the gesture's own.
        touch(page, "touchStart", finger_at(-100, -40))
        for k in range(1, 8):
            page.evaluate("new Promise((done) => setTimeout(done, 100))", awaiting=True)
            touch(page, "touchMove", finger_at(-100 + k, -40))
        for k in range(1, 6):
            touch(page, "touchMove", finger_at(-93 + 6 * k, -40))
        touch(page, "touchEnd")
    slow = after(slow_drag)
    check("a slow finger drag sets neither the goal nor the start", slow == first, slow)
    tap = after(lambda: (touch(page, "touchStart", finger_at(60, 50)), touch(page, "touchEnd")))
    check("a tap still sets the start", tap == ([60, 50], first[1]), tap)

    def long_press():
        touch(page, "touchStart", finger_at(-120, 70))
        page.wait_for("document.querySelector('.tamrel-picture').dataset.press === 'long'")
        touch(page, "touchEnd")
    held = after(long_press)
    check("and a long press the goal", held == ([60, 50], [-120, 70]), held)
    check("no page error in the phone's gestures", page.errors() == [], page.errors())
    page.call("Page.close")


def test_edit_rules_at_their_edges(browser, base, tool, downloads):
    """Delete acts only on an obstacle under the pointer; the canvas's words
    follow an edit, word for word; the greedy-over-shortest ratio is shown
    only for a walk that arrived."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    page = tab.page
    before = polygons_of(explore.saved_world())
    explore.switch("explore-edit", True)
    x, y = inside(before[4])
    page.mouse("mouseMoved", *explore.page_point_of_world(x, y))
    page.mouse("mouseMoved", *explore.page_point_of_world(0, 160))
    tab.settle()
    explore.key("Delete", 46)
    left = polygons_of(explore.saved_world())
    check("Delete does nothing once the pointer has left the obstacle, and says so",
          left == before and "no obstacle under the pointer" in explore.text("explore-edit-said"))
    page.mouse("mouseMoved", *explore.page_point_of_world(x, y))
    page.mouse("mouseMoved", *explore.page_point_of_world(x, y + 400))
    tab.settle()
    explore.key("Delete", 46)
    check("nor once it has left the canvas", polygons_of(explore.saved_world()) == before)
    page.mouse("mouseMoved", *explore.page_point_of_world(x, y))
    tab.settle()
    explore.key("Delete", 46)
    world = explore.saved_world()
    label = page.evaluate("document.querySelector('.tamrel-picture canvas').getAttribute('aria-label')")
    check("the canvas's words after an edit are those of the world on it, word for word",
          label == description(tool.world_json(world)), (label, description(tool.world_json(world))))

    now = polygons_of(world)
    page.click(*explore.page_point_of_world(*inside(now[2])))
    page.mouse("mouseMoved", *explore.page_point_of_world(*inside(now[0])))
    tab.settle()
    explore.key("Delete", 46)
    explore.click("explore-delete")
    check("the selection follows its obstacle when one before it is deleted",
          polygons_of(explore.saved_world()) == now[1:2] + now[3:], explore.text("explore-picker"))
    explore.switch("explore-edit", False)

    def rect(x0, y0, x1, y1):
        return [[x0, y0], [x1, y0], [x1, y1], [x0, y1]]
    explore.switch("explore-shortest", True)
    trapped = json.dumps({"start": [0, 0], "goal": [200, 0], "polygons": [
        rect(-120, 80, 60, 100), rect(-120, -100, 60, -80), rect(70, -100, 90, 100)]})
    explore.open_file(tool.world_file(trapped))
    scene = tool.world_json(trapped)
    figures = explore.text("explore-figures")
    check("a walk that stops short shows no greedy-over-shortest ratio, though a route exists",
          not scene["routeReachesGoal"] and scene["shortest"] and "Greedy over shortest" not in figures
          and explore.figures()["ratio"] is None, figures)
    arrives = json.dumps({"start": [0, 0], "goal": [200, 0], "polygons": [
        rect(-120, 80, 80, 100), rect(-120, -100, 80, -80), rect(40, -70, 60, 70)]})
    explore.open_file(tool.world_file(arrives))
    scene = tool.world_json(arrives)
    ratio = scene["routeLength"] / scene["shortest"]["length"]
    figures = explore.text("explore-figures")
    check("a walk that arrives shows its ratio to the shortest route", scene["routeReachesGoal"]
          and f"Greedy over shortest: {ratio:.3f}." in figures, (figures, ratio))
    check("no page error at the rules' edges", page.errors() == [], page.errors())
    page.call("Page.close")


def main():
    return run_tests([test_state_once_a_change, test_one_call_a_drag_step, test_large_worlds, test_touch_edits,
                      test_keyboard_edits, test_start_and_goal_dragged, test_learners_walk, test_nowhere_to_go,
                      test_share_in_the_fragment, test_end_and_restart, test_plain_messages, test_refusals_in_plain_words,
                      test_buried_goal_said, test_words_of_few_obstacles,
                      test_touch_means_what_a_visitor_means, test_edit_rules_at_their_edges], Scene)


if __name__ == "__main__":
    sys.exit(main())
