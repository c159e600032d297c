"""Tamrel's web page in a real browser (headless Chromium): what the canvas
shows, pixel for pixel, against what tamrel-scene draws for the same seed and
points; the buttons, the keys, the program's end and a restart; a page that
cannot load its program; a long run of random input.

usage: browser_test.py PAGE_FOLDER TAMREL_SCENE [--soak-inputs N] [--screenshot FILE]
"""

import argparse
import base64
import functools
import http.server
import io
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from program_facts import read_facts  # noqa: E402

# Where the program's mouse mapping puts the drawing area's top-left pixel in
# the dialog's client area, and the drawing area's size: the program's own
# figures, from tamrel_facts beside tamrel-scene (set by main).
PICTURE_LEFT = PICTURE_TOP = WIDTH = HEIGHT = None
# The page's clock, fixed before the program starts: the world is this seed's.
FIXED_SECONDS = 1766300000

# What the page says when the program ends well.
ENDED_WELL = "Tamrel ended with exit code 0."

# How far the bytes in use may move between two moments of the same state.
HEAP_WANDER = 4096

failures = []


def check(name, passed, detail=""):
    print(("ok    " if passed else "FAIL  ") + name + ("" if passed else f": {detail}"), flush=True)
    if not passed:
        failures.append(name)


def world_point(x, y):
    """The world point of a canvas pixel, as the program maps the mouse."""
    return x - WIDTH // 2, HEIGHT // 2 - y


class Scene:
    """What tamrel-scene draws, one PNG for each set of options, kept."""

    def __init__(self, program, folder):
        self.program = program
        self.folder = folder
        self.made = {}

    def frame(self, seed, start=(-200, 0), goal=(200, 0), cursor=(0, 0), regenerations=0):
        key = (seed, start, goal, cursor, regenerations)
        if key not in self.made:
            path = os.path.join(self.folder, f"scene-{len(self.made)}.png")
            subprocess.run([self.program, "--seed", str(seed), "--start", "%d,%d" % start,
                            "--goal", "%d,%d" % goal, "--cursor", "%d,%d" % cursor,
                            "--regenerations", str(regenerations), "--png", path], check=True)
            self.made[key] = Image.open(path).convert("RGB")
        return self.made[key]

    def polygons(self, seed):
        """The corners of the seed's world, as --json writes them."""
        described = subprocess.run([self.program, "--seed", str(seed), "--json", "-", "--quiet"], check=True,
                                   capture_output=True).stdout
        return json.loads(described)["polygons"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def button_named(text):
    """A JavaScript expression for the dialog's button of that text."""
    return f"[...document.querySelectorAll('.tamrel-client button')].find((e) => e.textContent === {text!r})"


class TamrelTab:
    """One tab with the page: the canvas, the dialog's controls, input."""

    def __init__(self, page):
        self.page = page

    def started(self):
        self.page.wait_for("window.tamrel && tamrel.frames > 0 && tamrel.page.idle")
        self.client_left, self.client_top, _, _ = self.box("document.querySelector('.tamrel-client')")

    def box(self, element):
        """[left, top, right, bottom] in the page of the element that a
        JavaScript expression gives."""
        return self.page.evaluate(f"(() => {{ const b = ({element}).getBoundingClientRect();"
                                  " return [b.left, b.top, b.right, b.bottom]; })()")

    def click_centre(self, element):
        left, top, right, bottom = self.box(element)
        self.page.click((left + right) / 2, (top + bottom) / 2)

    def settle(self):
        """Waits until the page has every input sent to it and the program
        has handled and drawn them all, or ended."""
        self.page.inputs_arrived()
        self.page.wait_for("tamrel.page.idle || !tamrel.running")

    def canvas(self):
        url = self.page.evaluate("document.querySelector('.tamrel-picture canvas').toDataURL('image/png')")
        return Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1]))).convert("RGB")

    def at_canvas(self, x, y):
        """Page coordinates of a canvas pixel's centre."""
        return (self.client_left + PICTURE_LEFT + x + 0.5, self.client_top + PICTURE_TOP + y + 0.5)

    def click_canvas(self, x, y, button="left"):
        self.page.click(*self.at_canvas(x, y), button)
        self.settle()

    def move_canvas(self, x, y):
        self.page.mouse("mouseMoved", *self.at_canvas(x, y))
        self.settle()

    def press(self, text):
        self.click_centre(button_named(text))
        self.settle()

    def start_again(self):
        """Presses the page's button that starts the program again."""
        self.click_centre("document.getElementById('again')")
        self.page.wait_for("document.querySelector('.tamrel-window')")
        self.started()

    def status(self):
        return self.page.evaluate("document.getElementById('status').textContent")

    def status_when_ended(self):
        """What the page says once the program has ended."""
        self.page.wait_for("document.getElementById('status').textContent.includes('ended')")
        return self.status()

    def holdings(self):
        """The program's memory size, bytes in use on its heap and live objects."""
        return self.page.evaluate("[tamrel.module.HEAPU8.length, tamrel.module._tamrelHeapInUse(),"
                                  " tamrel.module._tamrelLiveObjects()]")


def same(got, want):
    """None when the pictures are equal, else where and how they differ."""
    if got.size != want.size:
        return f"size {got.size}, expected {want.size}"
    box = ImageChops.difference(got, want).getbbox()
    if box is None:
        return None
    changed = sum(1 for p in ImageChops.difference(got, want).getdata() if p != (0, 0, 0))
    return f"{changed} pixels differ, within {box}"


def check_canvas(name, tab, want):
    """Checks that the canvas shows exactly the picture wanted."""
    difference = same(tab.canvas(), want)
    check(name, difference is None, difference)


def fixed_clock(seconds):
    return ("(() => { const real = Date.now.bind(Date); const base = real();"
            f" Date.now = () => {seconds * 1000} + (real() - base); }})();")


def open_tab(browser, url, clock=FIXED_SECONDS):
    page = browser.new_page()
    if clock is not None:
        page.before_scripts(fixed_clock(clock))
    page.open(url)
    return TamrelTab(page)


def test_the_program(browser, base, scene, screenshot):
    tab = open_tab(browser, base + "index.html")
    tab.started()
    seed = FIXED_SECONDS
    check("the seed shown is the page's clock at start", tab.page.evaluate(
        "document.getElementById('seed').textContent") == str(seed))
    left, top, right, bottom = tab.box("document.querySelector('.tamrel-picture canvas')")
    where = [left, top, right - left, bottom - top]
    check(f"the canvas lies at client ({PICTURE_LEFT}, {PICTURE_TOP}), {WIDTH} x {HEIGHT}",
          where == [tab.client_left + PICTURE_LEFT, tab.client_top + PICTURE_TOP, WIDTH, HEIGHT], where)
    check_canvas("at start-up the canvas is tamrel-scene's frame", tab, scene.frame(seed))

    start = world_point(100, 50)
    tab.click_canvas(100, 50)
    check_canvas("a left click puts the start where the mapping says", tab,
                 scene.frame(seed, start=start, cursor=start))

    goal = world_point(500, 250)
    tab.click_canvas(500, 250, "right")
    expected = scene.frame(seed, start=start, goal=goal, cursor=goal)
    check_canvas("a right click puts the goal there", tab, expected)

    cursor = world_point(300, 100)
    tab.move_canvas(300, 100)
    expected = scene.frame(seed, start=start, goal=goal, cursor=cursor)
    check_canvas("a mouse move moves the cursor marker", tab, expected)
    if screenshot:
        tab.page.screenshot(screenshot, "main")

    # The wheel's message carries the pointer's place too, in screen
    # coordinates that the program turns into the dialog's.
    cursor = world_point(200, 220)
    tab.page.mouse("mouseWheel", *tab.at_canvas(200, 220), deltaX=0, deltaY=120)
    tab.settle()
    expected = scene.frame(seed, start=start, goal=goal, cursor=cursor)
    check_canvas("a wheel turn moves the cursor marker to the pointer", tab, expected)

    tab.press("Check Tamrel")
    expected = scene.frame(seed, start=start, goal=goal, cursor=cursor, regenerations=1)
    check_canvas('"Check Tamrel" shows the world after one press', tab, expected)

    tab.page.evaluate("tamrel.shown = []; tamrel.watchPresent = (c) => { const d = c.getContext('2d')"
                      ".getImageData(0, 0, c.width, c.height).data; let black = true;"
                      " for (let i = 0; i < d.length && black; i += 4) black = !(d[i] | d[i + 1] | d[i + 2]);"
                      " tamrel.shown.push(black); }")
    tab.press("Clear")
    shown = tab.page.evaluate("tamrel.shown")
    tab.page.evaluate("tamrel.watchPresent = null")
    check('"Clear" shows a black picture, then the next frame', True in shown and shown[-1] is False
          and same(tab.canvas(), expected) is None, shown)

    tab.page.key("Tab", "Tab", 9)
    tab.settle()
    focused = tab.page.evaluate("document.activeElement.textContent || document.activeElement.tagName")
    check("Tab moves the focus to the dialog's first stop", focused not in ("BODY", ""), focused)
    tab.click_centre("document.querySelector('.tamrel-client input')")
    for digit in "42":
        tab.page.key(digit, "Digit" + digit, ord(digit), digit)
    tab.settle()
    check("an edit box takes typing", tab.page.evaluate(
        "document.activeElement.value") == "42", tab.page.evaluate("document.activeElement.value"))

    tab.page.key("Escape", "Escape", 27)
    status = tab.status_when_ended()
    check("Esc ends the program with exit code 0", status == ENDED_WELL
          and tab.page.evaluate("document.querySelector('.tamrel-window') === null"), status)

    tab.start_again()
    tab.press("Quit")
    status = tab.status_when_ended()
    check('after a restart, "Quit" ends it with exit code 0', status == ENDED_WELL, status)

    tab.start_again()
    tab.click_centre("document.querySelector('.tamrel-close')")
    status = tab.status_when_ended()
    check("the caption's close box ends it with exit code 0", status == ENDED_WELL, status)
    check("no page error in all this", tab.page.errors() == [], tab.page.errors())


def frames_showing_black(tab, action):
    """Runs the action, then says for each of the browser's next frames
    whether the canvas it painted was black: a requestAnimationFrame probe
    samples the canvas at the start of every frame, which is what the frame
    before it showed."""
    tab.page.evaluate("tamrel.blackFrames = []; (() => { const c = document.querySelector('.tamrel-picture canvas');"
                      " let left = 12; const probe = () => { const d = c.getContext('2d').getImageData(0, 0, c.width,"
                      " c.height).data; let black = true; for (let i = 0; i < d.length && black; i += 4)"
                      " black = !(d[i] | d[i + 1] | d[i + 2]); tamrel.blackFrames.push(black);"
                      " if (--left > 0) requestAnimationFrame(probe); }; requestAnimationFrame(probe); })()")
    action()
    tab.page.wait_for("tamrel.blackFrames.length >= 12")
    return tab.page.evaluate("tamrel.blackFrames")


def test_every_visitor(browser, base, scene):
    """HiDPI, keyboard and screen reader, automation, the wheel and zoom, a
    first visit: each on the device or in the way it is about."""
    tab = open_tab(browser, base + "index.html")
    tab.started()
    seed = FIXED_SECONDS
    shown = frames_showing_black(tab, lambda: tab.press("Clear"))
    check('"Clear" is on the screen for a frame of the browser\'s, then the scene again',
          True in shown and not shown[-1] and same(tab.canvas(), scene.frame(seed)) is None, shown)

    tab.page.evaluate(button_named("Check Tamrel") + ".click()")
    tab.settle()
    check_canvas('element.click() on "Check Tamrel" gives the next world', tab, scene.frame(seed, regenerations=1))

    tree = tab.page.call("Accessibility.getFullAXTree")["nodes"]
    names = {}
    for node in tree:
        role = node.get("role", {}).get("value")
        names.setdefault(role, []).append(node.get("name", {}).get("value", ""))
    edits = sorted(names.get("textbox", []))
    check("every edit box is named by its labels", edits == sorted(
        ["Camera Direction X", "Camera Direction Y", "Enter a point X", "Enter a point Y",
         "Camera View Angle (degrees)"]), edits)
    pictures = names.get("image", []) + names.get("img", [])
    check("the canvas is an image that says what it shows", any(
        name.startswith("The drawing area: ") and " obstacles, the start at (-200, 0), the goal at (200, 0); " in name
        and "the greedy route" in name for name in pictures), pictures)

    # Tab through the dialog's stops in its own order, then out of it.
    stops = tab.page.evaluate("[...document.querySelectorAll('.tamrel-client button, .tamrel-client input')].length")
    tab.page.evaluate(button_named("Quit") + ".focus()")
    for _ in range(stops):
        tab.page.key("Tab", "Tab", 9)
        tab.settle()
    left = tab.page.evaluate("document.activeElement.closest('.tamrel-window') === null"
                             " && document.activeElement !== document.body")
    reached = tab.page.evaluate("document.activeElement.id || document.activeElement.tagName")
    check("Tab from the dialog's last stop moves on into the page", left, reached)
    check("still running after Tab left the dialog", tab.page.evaluate("tamrel.running"))

    # The page scrolls under the wheel outside the canvas, zooms with Ctrl.
    prevented = tab.page.evaluate(
        "(() => { const out = {}; const client = document.querySelector('.tamrel-client');"
        " const at = (target, ctrl) => { const e = new WheelEvent('wheel', {deltaY: 120, ctrlKey: ctrl,"
        " bubbles: true, cancelable: true}); target.dispatchEvent(e); return e.defaultPrevented; };"
        " const canvas = document.querySelector('.tamrel-picture canvas');"
        " const label = document.querySelector('.tamrel-label');"
        " return [at(canvas, false), at(canvas, true), at(label, false)]; })()")
    check("the wheel over the canvas is the program's; Ctrl+wheel and the wheel elsewhere are the browser's",
          prevented == [True, False, False], prevented)
    check("no page error for the visitor's ways", tab.page.errors() == [], tab.page.errors())
    tab.page.call("Page.close")

    # HiDPI: at a device pixel ratio of 2 each canvas pixel is a 2 x 2 block.
    tab = open_tab(browser, base + "index.html")
    tab.page.call("Emulation.setDeviceMetricsOverride", {"width": 1000, "height": 800, "deviceScaleFactor": 2,
                                                         "mobile": False})
    tab.page.open(base + "index.html")
    tab.started()
    box = tab.box("document.querySelector('.tamrel-picture canvas')")
    data = tab.page.call("Page.captureScreenshot", {"format": "png", "clip": {
        "x": box[0], "y": box[1], "width": box[2] - box[0], "height": box[3] - box[1], "scale": 1}})["data"]
    shot = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
    doubled = tab.canvas().resize((2 * WIDTH, 2 * HEIGHT), Image.NEAREST)
    check("at a device pixel ratio of 2 the screen shows the canvas's pixels doubled, exactly",
          same(shot, doubled) is None, same(shot, doubled))
    tab.page.call("Page.close")

    # A first visit: the favicon is the program's, a bad seed is quoted short.
    tab = open_tab(browser, base + "index.html?seed=" + "9" * 3000)
    tab.started()
    status = tab.status()
    check("a long bad seed is quoted short", len(status) < 200 and "is outside 0 to" in status, status[:300])
    icon = tab.page.evaluate("fetch(document.querySelector('link[rel=icon]').href).then((r) => r.ok"
                             " && r.headers.get('content-type'))", awaiting=True)
    check("the page's icon is the program's PNG", icon == "image/png", icon)
    tab.page.call("Page.close")

    # Without JavaScript the page's heading and the no-script message show,
    # and none of the program's controls.
    page = browser.new_page()
    page.call("Emulation.setScriptExecutionDisabled", {"value": True})
    page.open(base + "index.html")
    lines = [line for line in page.evaluate("document.body.innerText").splitlines() if line.strip()]
    page.call("Page.close")
    check("without JavaScript only the heading and the no-script message show",
          len(lines) == 2 and lines[0].startswith("Tamrel")
          and lines[1] == "Tamrel runs in JavaScript and WebAssembly; this browser has JavaScript turned off.", lines)


def open_phone(browser, url):
    """A tab on a phone: 390 x 844 CSS pixels, touch, a device pixel ratio
    of 3, the page's clock fixed; started."""
    page = browser.new_page()
    page.before_scripts(fixed_clock(FIXED_SECONDS))
    page.call("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 844, "deviceScaleFactor": 3,
                                                     "mobile": True})
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    page.open(url)
    tab = TamrelTab(page)
    tab.started()
    return tab


def test_a_phone(browser, base, scene):
    """A phone: 390 x 844 CSS pixels, touch, a device pixel ratio of 3. The
    dialog fits the screen at load; a tap sets the start and a long press
    the goal exactly under the finger; a finger moving over the canvas moves
    the cursor marker and does not scroll the page."""
    tab = open_phone(browser, base + "index.html")
    page = tab.page
    seed = FIXED_SECONDS
    window = tab.box("document.querySelector('.tamrel-window')")
    buttons = [tab.box(button_named(name)) for name in ("Quit", "Check Tamrel", "Clear")]
    width = page.evaluate("document.documentElement.clientWidth")
    check("on a phone the whole dialog and every button are in view at load",
          window[0] >= 0 and window[2] <= width and all(b[0] >= 0 and b[2] <= width for b in buttons),
          (width, window, buttons))
    # A page wider than the screen would be shown shrunk as a whole.
    widths = page.evaluate("[document.documentElement.scrollWidth, innerWidth]")
    check("and the page is no wider than the phone's screen", widths == [width, width], (widths, width))
    canvas = tab.box("document.querySelector('.tamrel-picture canvas')")

    def finger_at(x, y):
        """The viewport point of canvas pixel (x, y)'s centre, as scaled."""
        return (canvas[0] + (x + 0.5) * (canvas[2] - canvas[0]) / WIDTH,
                canvas[1] + (y + 0.5) * (canvas[3] - canvas[1]) / HEIGHT)

    def touch(kind, points):
        page.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": x, "y": y} for x, y in points]})

    start = world_point(150, 60)
    touch("touchStart", [finger_at(150, 60)])
    touch("touchEnd", [])
    tab.settle()
    check_canvas("a tap on the phone sets the start under the finger", tab,
                 scene.frame(seed, start=start, cursor=start))

    goal = world_point(520, 280)
    touch("touchStart", [finger_at(520, 280)])
    # The finger is held until the page shows that lifting it places the goal.
    page.wait_for("document.querySelector('.tamrel-picture').dataset.press === 'long'")
    touch("touchEnd", [])
    tab.settle()
    check_canvas("a long press on the phone sets the goal under the finger", tab,
                 scene.frame(seed, start=start, goal=goal, cursor=goal))

    touch("touchStart", [finger_at(300, 100)])
    for step in range(1, 11):
        touch("touchMove", [finger_at(300 + 10 * step, 100 + 8 * step)])
    touch("touchEnd", [])
    tab.settle()
    cursor = world_point(400, 180)
    scrolled = page.evaluate("[window.scrollX, window.scrollY]")
    check("a finger moved over the canvas moves the cursor marker and leaves the page unscrolled",
          scrolled == [0, 0] and same(tab.canvas(), scene.frame(seed, start=start, goal=goal, cursor=cursor)) is None,
          (scrolled, same(tab.canvas(), scene.frame(seed, start=start, goal=goal, cursor=cursor))))
    # The buttons work by touch too: a tap on "Check Tamrel".
    press = tab.box(button_named("Check Tamrel"))
    centre = ((press[0] + press[2]) / 2, (press[1] + press[3]) / 2)
    touch("touchStart", [centre])
    touch("touchEnd", [])
    tab.settle()
    check_canvas('a tap on "Check Tamrel" gives the next world', tab,
                 scene.frame(seed, start=start, goal=goal, cursor=cursor, regenerations=1))
    check("no page error on the phone", page.errors() == [], page.errors())
    page.call("Page.close")


def test_shared_frames(browser, base, scene):
    """After new worlds, clicks and a move, the page's command makes the
    frame on the canvas, and its link opens a page that shows it again."""
    tab = open_tab(browser, base + "index.html?seed=7", clock=None)
    tab.started()
    tab.press("Check Tamrel")
    tab.press("Check Tamrel")
    tab.click_canvas(120, 70)
    tab.click_canvas(540, 260, "right")
    tab.move_canvas(333, 200)
    command = tab.page.evaluate("document.getElementById('scene-command').textContent")
    link = tab.page.evaluate("document.getElementById('same-world').href")
    shown = tab.canvas()
    words = command.split()
    options = dict(zip(words[1::2], words[2::2]))
    ok = words[0] == "tamrel-scene" and options.get("--seed") == "7" and options.get("--regenerations") == "2"
    made = None
    if ok:
        path = os.path.join(scene.folder, "shared.png")
        subprocess.run([scene.program, *[w for w in words[1:] if not w.endswith(".png") and w != "--png"],
                        "--png", path], check=True)
        made = Image.open(path).convert("RGB")
    check("the page's command after two new worlds, two clicks and a move makes the canvas's frame",
          ok and same(made, shown) is None, (command, ok and same(made, shown)))
    tab.page.call("Page.close")

    tab = open_tab(browser, link, clock=None)
    tab.started()
    check("the page's link opens a page whose canvas is that frame", same(tab.canvas(), shown) is None,
          (link, same(tab.canvas(), shown)))
    again = tab.page.evaluate("document.getElementById('scene-command').textContent")
    check("and names the same command", again == command, (again, command))
    tab.page.call("Page.close")

    tab = open_tab(browser, base + "index.html?seed=7&regenerations=x&start=1,2,3")
    tab.started()
    check("a malformed link is named in the page, and the rest of it shown",
          "was left out" in tab.status() and same(tab.canvas(), scene.frame(7)) is None, tab.status())
    tab.page.call("Page.close")


def test_browser_without_vectors(base):
    """A browser whose WebAssembly lacks the vector instructions (Chromium
    told to run as on a processor without SSE 4.1), and one without
    WebAssembly at all: the page says so in plain words, with no uncaught
    error, and offers no restart that cannot work."""
    for flags, before, what in (
            (["--js-flags=--no-enable-sse4-1 --no-enable-ssse3 --no-enable-sse3"], None, "without vector instructions"),
            ([], "delete globalThis.WebAssembly;", "without WebAssembly")):
        with cdp.Browser(extra_flags=flags) as browser:
            page = browser.new_page()
            if before:
                page.before_scripts(before)
            page.open(base + "index.html")
            tab = TamrelTab(page)
            tab.page.wait_for("document.getElementById('status').textContent !== ''")
            status = tab.status()
            again = tab.page.evaluate("document.getElementById('again').hidden")
            check(f"a browser {what} is told what Tamrel needs, with no restart offered",
                  status.startswith("Tamrel needs a browser that runs WebAssembly") and again
                  and tab.page.errors() == [], (status, again, tab.page.errors()))

def test_shared_seeds(browser, base, page_folder, scene):
    tab = open_tab(browser, base + "index.html?seed=7", clock=None)
    tab.started()
    check_canvas("?seed=7 makes seed 7's world", tab, scene.frame(7))
    link = tab.page.evaluate("document.getElementById('same-world').href")
    command = tab.page.evaluate("document.getElementById('scene-command').textContent")
    check("the page links to its seed and names the command", link.endswith("?seed=7")
          and command == "tamrel-scene --seed 7 --png tamrel-7.png", (link, command))

    tab = open_tab(browser, base + "index.html?seed=seven")
    tab.started()
    check("a seed that is no number is said so, and the clock's world shown",
          "is not a whole number" in tab.status() and same(tab.canvas(), scene.frame(FIXED_SECONDS)) is None,
          tab.status())

    tab = open_tab(browser, "file://" + os.path.join(page_folder, "index.html") + "?seed=3", clock=None)
    tab.started()
    check_canvas("the page opens from the file system", tab, scene.frame(3))


# The generator turns corners by up to 459 degrees, and the WebAssembly's
# maths rounds the sine or cosine of some of those angles otherwise than the
# C library: a run of seeds long enough to draw them, every corner of each
# world to the last bit, read as "Save world" writes it.
SEED_RUN = range(1, 201)


def test_a_run_of_seeds(browser, base, scene):
    page = browser.new_page()
    differing = []
    for seed in SEED_RUN:
        page.open(base + f"index.html?seed={seed}")
        TamrelTab(page).started()
        corners = json.loads(page.evaluate("tamrel.explore.worldText()"))["polygons"]
        if corners != scene.polygons(seed):
            differing.append(seed)
    check(f"the worlds of seeds {SEED_RUN.start} to {SEED_RUN.stop - 1} are tamrel-scene's, corner for corner",
          differing == [], f"seeds {differing}")


def test_load_failures(browser, base):
    for folder, what in (("missing", "no tamrel.js"), ("truncated", "half a tamrel.js"),
                         ("missing-wasm", "no tamrel.wasm"), ("truncated-wasm", "half a tamrel.wasm")):
        tab = open_tab(browser, base + f"{folder}/index.html")
        # Whatever the page says once it has given up loading or started.
        tab.page.wait_for("!['', 'Loading Tamrel…'].includes(document.getElementById('status').textContent)"
                          " || (window.tamrel && tamrel.frames > 0)")
        check(f"a page with {what} says in the page that Tamrel could not be loaded",
              tab.status().startswith("Tamrel could not be loaded"), tab.status())


# How many DevTools calls the soak sends before it waits for their replies.
SOAK_BATCH = 200


def soak(browser, base, scene, inputs):
    """Random moves, presses, wheel turns and keys (none that ends the program
    or scatters a new world), then what the program holds as after the first
    thousand: the same memory, the same live objects, and the bytes in use on
    its heap within a few kilobytes (the containers' spare room moves a
    little with the history of the input; a leak of anything per input, over
    tens of thousands of them, is far more)."""
    tab = open_tab(browser, base + "index.html")
    tab.started()
    # The whole page in view: a wheel turn beside the canvas or a focus moved
    # by Tab would otherwise scroll it, and the inputs would miss the dialog.
    height = tab.page.evaluate("document.documentElement.scrollHeight")
    tab.page.call("Emulation.setDeviceMetricsOverride", {"width": 1280, "height": height + 100,
                                                         "deviceScaleFactor": 1, "mobile": False})
    tab.started()
    rng = random.Random(11)
    left, top, right, bottom = tab.box("document.querySelector('.tamrel-client')")
    client = [right - left, bottom - top]
    # Quit and "Check Tamrel", with two pixels around them.
    avoided = [[a - 2, b - 2, c + 2, d + 2] for a, b, c, d in
               (tab.box(button_named(name)) for name in ("Quit", "Check Tamrel"))]
    keys = [("a", "KeyA", 65, "a"), ("7", "Digit7", 55, "7"), ("Tab", "Tab", 9, None),
            ("Backspace", "Backspace", 8, None), ("ArrowLeft", "ArrowLeft", 37, None)]
    goal = world_point(620, 300)

    def fixed_points_then_holdings():
        tab.click_canvas(40, 40)
        tab.click_canvas(620, 300, "right")
        return tab.holdings()

    def random_input():
        """The DevTools calls of one random input, none over the buttons avoided."""
        x = tab.client_left + rng.uniform(0, client[0])
        y = tab.client_top + rng.uniform(0, client[1])
        if any(a <= x <= c and b <= y <= d for a, b, c, d in avoided):
            return []
        kind = rng.random()
        if kind < 0.6:
            return [cdp.Page.mouse_event("mouseMoved", x, y)]
        if kind < 0.8:
            button = rng.choice(["left", "right", "middle"])
            return [cdp.Page.mouse_event("mousePressed", x, y, button, clickCount=1),
                    cdp.Page.mouse_event("mouseReleased", x, y, button, clickCount=1)]
        if kind < 0.9:
            return [cdp.Page.mouse_event("mouseWheel", x, y, deltaX=0, deltaY=rng.choice([-120, 120]))]
        return cdp.Page.key_events(*rng.choice(keys))

    def send_and_settle(calls):
        tab.page.call_all(calls)
        tab.settle()

    # The inputs go to the browser in batches, each sent at once and waited
    # for once, not a round trip (and a frame of the browser's) each. A
    # wheel turn ends a batch, which the page must have seen before the next
    # input goes: Chromium answers for a wheel turn before the page has it,
    # holds it in a queue of its own, merges the turns waiting there, and
    # lets presses and keys go past them.
    early = None
    first_thousand = min(1000, inputs // 2)
    presented_before = tab.page.evaluate("tamrel.page.presented")
    batch = []
    for n in range(inputs):
        if n == first_thousand:
            send_and_settle(batch)
            batch = []
            early = fixed_points_then_holdings()
        calls = random_input()
        batch += calls
        wheel = any(params.get("type") == "mouseWheel" for _, params in calls)
        if wheel or len(batch) >= SOAK_BATCH:
            tab.page.call_all(batch)
            batch = []
            if wheel:
                tab.page.inputs_arrived()
    send_and_settle(batch)
    # Presses, releases, wheel turns and keys, a third of the inputs, are
    # each a message and a frame; moves may be coalesced.
    frames = tab.page.evaluate("tamrel.page.presented") - presented_before
    check(f"the {inputs} inputs reached the program ({frames} frames presented)", frames >= inputs // 3, frames)
    late = fixed_points_then_holdings()
    check(f"after {inputs} random inputs the program holds what it held after the first thousand",
          early is not None and late[0] == early[0] and late[2] == early[2]
          and abs(late[1] - early[1]) <= HEAP_WANDER, (early, late))
    click = world_point(333, 170)
    tab.click_canvas(333, 170)
    expected = scene.frame(FIXED_SECONDS, start=click, goal=goal, cursor=click)
    check_canvas("a click still moves the start", tab, expected)
    check("still running, no page error", "ended" not in tab.status() and tab.page.errors() == [],
          (tab.status(), tab.page.errors()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("scene")
    parser.add_argument("--soak-inputs", type=int, default=20000)
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    global PICTURE_LEFT, PICTURE_TOP, WIDTH, HEIGHT
    facts = read_facts(os.path.join(os.path.dirname(os.path.abspath(args.scene)), "tamrel_facts"))
    PICTURE_LEFT, PICTURE_TOP = facts["PICTURE_LEFT"], facts["PICTURE_TOP"]
    WIDTH, HEIGHT = facts["PICTURE_WIDTH"], facts["PICTURE_HEIGHT"]
    work = tempfile.mkdtemp(prefix="tamrel-web-test-")
    try:
        # The page, and two broken copies of it beside.
        site = os.path.join(work, "site")
        shutil.copytree(args.page, site)
        for broken, name in (("missing", "tamrel.js"), ("truncated", "tamrel.js"), ("missing-wasm", "tamrel.wasm"),
                             ("truncated-wasm", "tamrel.wasm")):
            shutil.copytree(args.page, os.path.join(site, broken))
            program = os.path.join(site, broken, name)
            with open(program, "rb") as whole:
                text = whole.read()
            os.remove(program)
            if broken.startswith("truncated"):
                with open(program, "wb") as half:
                    half.write(text[: len(text) // 2])
        server = serve(site)
        base = f"http://127.0.0.1:{server.server_address[1]}/"
        scene = Scene(args.scene, work)
        with cdp.Browser() as browser:
            test_the_program(browser, base, scene, args.screenshot)
            test_shared_seeds(browser, base, site, scene)
            test_a_run_of_seeds(browser, base, scene)
            test_load_failures(browser, base)
            test_every_visitor(browser, base, scene)
            test_a_phone(browser, base, scene)
            test_shared_frames(browser, base, scene)
            if args.soak_inputs > 0:
                soak(browser, base, scene, args.soak_inputs)
        test_browser_without_vectors(base)
        server.shutdown()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
