"""The web page's Explore panel in headless Chromium: every picture it makes
against tamrel-scene's for the same world, pixel for pixel; its figures
against tamrel-scene --json; the world saved, opened from a file and shared
in a link; bad files and links named in the page with the canvas unchanged.

usage: explore_test.py PAGE_FOLDER TAMREL_SCENE
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test as page_test  # noqa: E402
import cdp  # noqa: E402
from browser_test import check, same, FIXED_SECONDS  # noqa: E402
from program_facts import read_facts  # noqa: E402

SEED = FIXED_SECONDS


class SceneTool:
    """tamrel-scene run in a folder of its own."""

    def __init__(self, program, folder):
        self.program = program
        self.folder = folder
        self.runs = 0

    def png(self, *options):
        self.runs += 1
        path = os.path.join(self.folder, f"explore-{self.runs}.png")
        subprocess.run([self.program, *options, "--png", path], check=True)
        return Image.open(path).convert("RGB")

    def json(self, *options):
        self.runs += 1
        path = os.path.join(self.folder, f"explore-{self.runs}.json")
        subprocess.run([self.program, *options, "--json", path], check=True)
        with open(path) as text:
            return json.load(text), path

    def world_png(self, world_text):
        self.runs += 1
        path = os.path.join(self.folder, f"world-{self.runs}.json")
        with open(path, "w") as out:
            out.write(world_text)
        return self.png("--world", path)


class Explore:
    """The panel of one tab: its controls pressed as a user presses them,
    its downloads caught in a folder."""

    def __init__(self, browser, tab, downloads, by_touch=False):
        self.by_touch = by_touch
        self.browser = browser
        self.tab = tab
        self.page = tab.page
        self.downloads = downloads
        browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads,
                                                     "eventsEnabled": True})

    @classmethod
    def on_phone(cls, browser, base, downloads):
        """The panel of a new tab on the phone, pressed by touch, once the
        page shows it."""
        tab = page_test.open_phone(browser, base + "index.html")
        tab.page.wait_for("!document.getElementById('explore').hidden")
        return cls(browser, tab, downloads, by_touch=True)

    def control(self, id_):
        return f"document.getElementById({id_!r})"

    def click(self, id_):
        """A real click on the control, scrolled into view first."""
        self.page.evaluate(f"{self.control(id_)}.scrollIntoView({{block: 'center'}})")
        if self.by_touch:
            left, top, right, bottom = self.tab.box(self.control(id_))
            finger = {"x": (left + right) / 2, "y": (top + bottom) / 2}
            self.page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [finger]})
            self.page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            self.tab.click_centre(self.control(id_))
        self.tab.settle()

    def checked(self, id_):
        return self.page.evaluate(f"{self.control(id_)}.checked")

    def switch(self, id_, on):
        if self.checked(id_) != on:
            self.click(id_)

    def text(self, id_):
        return self.page.evaluate(f"{self.control(id_)}.textContent")

    def figures(self):
        return self.page.evaluate("tamrel.explore.figures")

    def key(self, key, virtual_key):
        self.page.key(key, key, virtual_key)
        self.tab.settle()

    def download(self, id_, name):
        """Presses the control and returns the file it downloads."""
        path = os.path.join(self.downloads, name)
        if os.path.exists(path):
            os.remove(path)
        since = len(self.browser.events)
        self.click(id_)
        ended = self.browser.wait_event("Browser.downloadProgress", since, where=lambda p: p["state"] != "inProgress")
        if ended["params"]["state"] != "completed":
            raise cdp.BrowserError(f"the download of {name} was {ended['params']['state']}")
        with open(path, "rb") as whole:
            data = whole.read()
        os.remove(path)
        return data

    def saved_world(self):
        return self.download("explore-save-world", "tamrel-world.json").decode()

    def open_file(self, path):
        """Gives the file to the panel's "Open world" picker and waits until
        the panel has read it: its message then names the file, opened or
        not (the message before may be another file's)."""
        found = self.page.call("Runtime.evaluate", {"expression": self.control("explore-open")})
        self.page.call("DOM.setFileInputFiles", {"files": [path], "objectId": found["result"]["objectId"]})
        name = os.path.basename(path)
        self.page.wait_for(f"document.getElementById('explore-message').textContent.includes({name!r})")
        self.tab.settle()

    def page_point_of_world(self, x, y):
        """Where a world point's pixel is, with the page scrolled to its top,
        where the tab measured the dialog."""
        self.page.evaluate("window.scrollTo(0, 0)")
        return self.tab.at_canvas(x + page_test.WIDTH // 2, page_test.HEIGHT // 2 - y)


def open_tab(browser, url):
    tab = page_test.open_tab(browser, url)
    tab.started()
    tab.page.wait_for("!document.getElementById('explore').hidden")
    return tab


def test_routes(browser, base, tool, downloads):
    """The shortest route and the walk step by step, against tamrel-scene's
    pictures and figures for the same seed."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    seed = ["--seed", str(SEED)]
    check("with every option off the canvas is the program's frame", same(tab.canvas(), tool.png(*seed)) is None)

    explore.switch("explore-shortest", True)
    drawn = tool.png(*seed, "--overlay", "shortest")
    check("the shortest route switched on draws tamrel-scene's --overlay shortest",
          same(tab.canvas(), drawn) is None, same(tab.canvas(), drawn))
    picture = explore.download("explore-save-picture", "tamrel.png")
    path = os.path.join(tool.folder, "saved-picture.png")
    with open(path, "wb") as out:
        out.write(picture)
    check('"Save picture" downloads the canvas as a PNG', same(Image.open(path).convert("RGB"), drawn) is None)

    scene, _ = tool.json(*seed)
    f = explore.figures()
    shortest = scene["shortest"]
    wanted = {"arrived": scene["routeReachesGoal"], "greedyLength": scene["routeLength"],
              "greedyHops": len(scene["route"]) - 1,
              "shortestLength": shortest["length"] if shortest else None,
              "shortestHops": len(shortest["route"]) - 1 if shortest else None}
    got = {key: f[key] for key in wanted}
    ratio_right = f["ratio"] == (scene["routeLength"] / shortest["length"] if scene["routeReachesGoal"] else None)
    check("the panel's figures are tamrel-scene --json's for the same world", got == wanted and ratio_right,
          (got, wanted, f["ratio"]))
    words = explore.text("explore-figures")
    check("and the panel says them", f"{f['greedyHops']} hop" in words and "shortest route" in words, words)
    explore.switch("explore-shortest", False)

    explore.switch("explore-walk", True)
    hops = f["greedyHops"]
    check("the walk at step 0 is tamrel-scene's --walk-steps 0",
          same(tab.canvas(), tool.png(*seed, "--walk-steps", "0")) is None)
    explore.click("explore-next")
    check("Next shows it after 1 step", same(tab.canvas(), tool.png(*seed, "--walk-steps", "1")) is None)
    step = explore.text("explore-step")
    check("the step is told in words: the node, its links' distances and the link it takes next",
          step.startswith(f"Step 1 of {hops}: at node {f['walk'][1]['node']} ")
          and f"takes the link to node {f['walk'][2]['node']} next" in step and "from the goal;" in step, step)
    # The focus is on Next, in the panel: the keys are the panel's.
    explore.key("ArrowRight", 39)
    check("the Right key shows it after 2 steps", same(tab.canvas(), tool.png(*seed, "--walk-steps", "2")) is None)
    explore.key("End", 35)
    last = tool.png(*seed, "--walk-steps", str(hops))
    step = explore.text("explore-step")
    check("End shows the walk's end and why it stopped", same(tab.canvas(), last) is None
          and f"The walk ends here: {f['end']}." in step, step)
    explore.click("explore-back")
    explore.key("Home", 36)
    check("Back, then Home, go to step 0", same(tab.canvas(), tool.png(*seed, "--walk-steps", "0")) is None)
    explore.switch("explore-walk", False)
    check("with the options off again the canvas is the program's frame", same(tab.canvas(), tool.png(*seed)) is None)
    check("no page error while exploring routes", tab.page.errors() == [], tab.page.errors())
    tab.page.call("Page.close")


def polygons_of(world_text):
    return json.loads(world_text)["polygons"]


def inside(polygon):
    """A whole world point well inside a convex polygon: its corners' mean."""
    return (round(sum(x for x, _ in polygon) / len(polygon)), round(sum(y for _, y in polygon) / len(polygon)))


def test_editing(browser, base, tool, downloads):
    """An obstacle dragged, one deleted and one added, each against
    tamrel-scene --world of the saved world; the saved world itself."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    first = explore.saved_world()
    check('"Save world" read back by tamrel-scene --world gives the same frame',
          same(tab.canvas(), tool.world_png(first)) is None and same(tab.canvas(), tool.png("--seed", str(SEED))) is None)

    explore.switch("explore-edit", True)
    before = polygons_of(first)
    index = max(range(len(before)), key=lambda i: len(before[i]))
    x, y = inside(before[index])
    dx, dy = 23, -17
    page = tab.page
    page.mouse("mouseMoved", *explore.page_point_of_world(x, y))
    page.mouse("mousePressed", *explore.page_point_of_world(x, y), "left", clickCount=1)
    for k in range(1, 6):
        page.mouse("mouseMoved", *explore.page_point_of_world(x + dx * k // 5, y + dy * k // 5), "left", buttons=1)
    page.mouse("mouseReleased", *explore.page_point_of_world(x + dx, y + dy), "left", clickCount=1)
    tab.settle()
    dragged = explore.saved_world()
    after = polygons_of(dragged)
    moved_right = all(abs(a[0] - b[0] - dx) < 1e-9 and abs(a[1] - b[1] - dy) < 1e-9
                      for a, b in zip(after[index], before[index]))
    others_kept = all(after[i] == before[i] for i in range(len(before)) if i != index)
    check(f"a drag moves the obstacle under the pointer by ({dx}, {dy}) and no other",
          moved_right and others_kept and len(after) == len(before))
    check("the dragged world's frame is tamrel-scene --world's of the saved world",
          same(tab.canvas(), tool.world_png(dragged)) is None, same(tab.canvas(), tool.world_png(dragged)))
    summary = json.loads(dragged)
    check("the mouse in edit mode leaves the program's start, goal and cursor alone",
          summary["start"] == [-200, 0] and summary["goal"] == [200, 0] and summary["cursor"] == [0, 0], summary)
    shared = page.evaluate("[document.getElementById('share-seed').hidden,"
                           " document.getElementById('share-changed').hidden]")
    check("the seed's command is no longer offered for a changed world", shared == [True, False], shared)

    x, y = inside(after[0])
    page.mouse("mouseMoved", *explore.page_point_of_world(x, y))
    explore.key("Delete", 46)
    deleted = explore.saved_world()
    check("Delete removes the obstacle under the pointer",
          polygons_of(deleted) == after[1:] and same(tab.canvas(), tool.world_png(deleted)) is None)

    explore.click("explore-add")
    added = explore.saved_world()
    check('"Add" scatters one more obstacle, drawn as tamrel-scene draws the saved world',
          polygons_of(added)[:-1] == after[1:] and len(polygons_of(added)) == len(after)
          and same(tab.canvas(), tool.world_png(added)) is None, explore.text("explore-message"))

    explore.switch("explore-edit", False)
    page.evaluate("window.scrollTo(0, 0)")
    tab.click_canvas(100, 100)
    check("outside edit mode a click is the program's again (the start)",
          json.loads(explore.saved_world())["start"] == list(page_test.world_point(100, 100)))
    check("no page error while editing", page.errors() == [], page.errors())
    page.call("Page.close")


def test_touch_drag(browser, base, tool, downloads):
    """On a phone a finger drags an obstacle in edit mode."""
    explore = Explore.on_phone(browser, base, downloads)
    tab, page = explore.tab, explore.page
    before = polygons_of(explore.saved_world())
    explore.switch("explore-edit", True)
    page.evaluate("window.scrollTo(0, 0)")
    canvas = tab.box("document.querySelector('.tamrel-picture canvas')")

    def finger_at(x, y):
        px, py = x + page_test.WIDTH // 2, page_test.HEIGHT // 2 - y
        return {"x": canvas[0] + (px + 0.5) * (canvas[2] - canvas[0]) / page_test.WIDTH,
                "y": canvas[1] + (py + 0.5) * (canvas[3] - canvas[1]) / page_test.HEIGHT}

    x, y = inside(before[0])
    page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [finger_at(x, y)]})
    for k in range(1, 5):
        page.call("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [finger_at(x + 5 * k, y + 3 * k)]})
    page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    tab.settle()
    world = explore.saved_world()
    after = polygons_of(world)
    check("a finger drags an obstacle in edit mode, and the frame follows",
          abs(after[0][0][0] - before[0][0][0] - 20) < 1e-9 and abs(after[0][0][1] - before[0][0][1] - 12) < 1e-9
          and same(tab.canvas(), tool.world_png(world)) is None
          and json.loads(world)["start"] == [-200, 0], (after[0][0], before[0][0]))
    page.call("Page.close")


def test_worlds_in_and_out(browser, base, tool, downloads):
    """A --json output opened in the page; the share link; bad files and
    links named in the page with the canvas unchanged."""
    tab = open_tab(browser, base + "index.html")
    explore = Explore(browser, tab, downloads)
    options = ["--seed", "99", "--start", "-250,-100", "--goal", "260,120", "--cursor", "13,-7"]
    _, scene_json = tool.json(*options)
    explore.open_file(scene_json)
    wanted = tool.png(*options)
    check("a --json output of tamrel-scene opened in the page shows its frame",
          same(tab.canvas(), wanted) is None, (explore.text("explore-message"), same(tab.canvas(), wanted)))

    bad = os.path.join(tool.folder, "two-corners.json")
    with open(bad, "w") as out:
        out.write('{"polygons": [[[0, 0], [10, 0]]]}')
    explore.open_file(bad)
    message = explore.text("explore-message")
    check("a malformed world file is named in the page and the canvas stays",
          "two-corners.json" in message and "polygons/0" in message and same(tab.canvas(), wanted) is None, message)

    explore.click("explore-share")
    tab.page.wait_for("!document.getElementById('explore-shared').hidden")
    link = tab.page.evaluate("document.getElementById('explore-link').href")
    print(f"      (the share link of a world of {len(polygons_of(explore.saved_world()))} obstacles:"
          f" {len(link)} characters)")
    shown = tab.canvas()
    tab.page.call("Page.close")

    tab = page_test.open_tab(browser, link, clock=SEED + 12345)
    tab.started()
    tab.page.wait_for("tamrel.linkedWorldDone")
    tab.settle()
    check("the share link opens a page on exactly that world, start, goal and cursor",
          same(tab.canvas(), shown) is None, (tab.page.evaluate("document.getElementById('explore-message').textContent"),
                                              same(tab.canvas(), shown)))
    tab.page.call("Page.close")

    for name, packed in (("not base64", "%21%21%21"), ("not deflated", "AAAA"), ("cut short", link.split("world=")[1][:40])):
        tab = page_test.open_tab(browser, base + "index.html?world=" + packed)
        tab.started()
        tab.page.wait_for("tamrel.linkedWorldDone")
        tab.settle()
        message = tab.page.evaluate("document.getElementById('explore-message').textContent")
        check(f"a malformed link ({name}) is named in the page and the canvas stays the program's",
              "link's world was not opened" in message and same(tab.canvas(), tool.png("--seed", str(SEED))) is None,
              message)
        tab.page.call("Page.close")


def run_tests(tests, tool_class=SceneTool):
    """Runs each test(browser, base, tool, downloads) in one browser, on the
    page folder and tamrel-scene that the command line names; the exit
    code."""
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("scene")
    args = parser.parse_args()
    facts = read_facts(os.path.join(os.path.dirname(os.path.abspath(args.scene)), "tamrel_facts"))
    page_test.PICTURE_LEFT, page_test.PICTURE_TOP = facts["PICTURE_LEFT"], facts["PICTURE_TOP"]
    page_test.WIDTH, page_test.HEIGHT = facts["PICTURE_WIDTH"], facts["PICTURE_HEIGHT"]
    work = tempfile.mkdtemp(prefix="tamrel-explore-test-")
    try:
        server = page_test.serve(args.page)
        base = f"http://127.0.0.1:{server.server_address[1]}/"
        tool = tool_class(args.scene, work)
        tool.facts = facts
        tool.page_folder = args.page
        downloads = os.path.join(work, "downloads")
        os.mkdir(downloads)
        with cdp.Browser() as browser:
            for test in tests:
                test(browser, base, tool, downloads)
        server.shutdown()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    failed = page_test.failures
    print(f"{len(failed)} failed" if failed else "all passed")
    return 1 if failed else 0


def main():
    return run_tests([test_routes, test_editing, test_touch_drag, test_worlds_in_and_out])


if __name__ == "__main__":
    sys.exit(main())
