"""The page's layout in headless Chromium, each case on the device it is
about (two laptops, a zoomed screen, a phone upright and turned, a
tablet): the drawing area and
the walk's controls in view together after each Next; a drag on a scrolled
page moving the obstacle by exactly the pointer's move; the panel's
controls staying put as they are pressed; messages beside the control that
caused them; on a phone every target at least 24 x 24 CSS pixels, every
text at least 12, the canvas as wide as the screen allows; on a laptop
every control of the dialog at its template rectangle; the dialog that
stands in while the program loads the very one that comes; the WebAssembly
compiled as it downloads when served, and packed in a script from the file
system; "Back to the seed's world" offered after any first edit; the focus
kept on a control nearby as the pressed one is disabled, and the edits
kept through Esc and Quit, on every screen; a link's seed and presses
taken as tamrel-scene takes them, refused in its words otherwise, and a
link of thousands of presses leaving the tab to answer every key within
100 ms; messages in their places, and "Clear" seen, after element.click();
Play and what follows it where they were as its label changes; a touch
screen of any size laid out for touch, its panel's targets a finger's;
the whole drawing area in the first view; a section's controls in view
with it after one scroll.

usage: layout_test.py PAGE_FOLDER TAMREL_SCENE
"""

import os
import subprocess
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test as page_test  # noqa: E402
from browser_test import FIXED_SECONDS, TamrelTab, check, fixed_clock  # noqa: E402
from explore_test import Explore, SceneTool, inside, polygons_of, run_tests  # noqa: E402

# (name, width, height, device pixel ratio, a phone with touch)
LAPTOPS = [("1366 x 768", 1366, 768, 1, False), ("1280 x 800", 1280, 800, 1, False)]
PHONES = [("a phone (390 x 844)", 390, 844, 3, True), ("a phone turned (844 x 390)", 844, 390, 3, True)]
TABLET = ("a tablet (768 x 1024, touch)", 768, 1024, 2, True)
# A 1920 x 1080 screen zoomed to 200 %.
ZOOMED = ("960 x 540 (1920 x 1080 at 200 %)", 960, 540, 2, False)
SCREENS = LAPTOPS + [ZOOMED] + PHONES + [TABLET]
# The least a target and a text may be on a phone (CSS pixels).
SMALLEST_TARGET = 24
SMALLEST_TEXT = 12

BOX = "(() => {{ const b = ({}).getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; }})()"
CANVAS = "document.querySelector('.tamrel-picture canvas')"


def open_device(browser, url, device, before=None, start=True):
    """A tab with the page on the device, the page's clock fixed; started,
    unless told not to wait."""
    _, width, height, ratio, phone = device
    page = browser.new_page()
    page.before_scripts(fixed_clock(FIXED_SECONDS))
    if before:
        page.before_scripts(before)
    page.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": ratio,
                                                     "mobile": phone})
    if phone:
        page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    page.open(url)
    tab = TamrelTab(page)
    if start:
        tab.started()
    return tab


class Visitor:
    """Presses as the device's user does, where things are on the screen
    now: a finger's tap on a phone, the mouse's click on a laptop."""

    def __init__(self, tab, device):
        self.tab = tab
        self.page = tab.page
        self.phone = device[4]

    def box(self, expression):
        return self.page.evaluate(BOX.format(expression))

    def press_at(self, x, y):
        if self.phone:
            self.page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
            self.page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            self.page.click(x, y)
        self.tab.settle()

    def press(self, id_):
        left, top, right, bottom = self.box(f"document.getElementById({id_!r})")
        self.press_at((left + right) / 2, (top + bottom) / 2)

    def press_in_view(self, id_):
        """Brings the control into view as a user scrolls to it, then presses it."""
        self.page.evaluate(f"document.getElementById({id_!r}).scrollIntoView({{block: 'nearest'}})")
        self.press(id_)

    def switch_on(self, *ids):
        for id_ in ids:
            if not self.page.evaluate(f"document.getElementById({id_!r}).checked"):
                self.page.evaluate(f"document.getElementById({id_!r}).scrollIntoView({{block: 'nearest'}})")
                self.press(id_)

    def seen(self, expression):
        """Whether the element is wholly on the screen and nothing covers its
        middle: what a user sees and can press."""
        return self.page.evaluate(f"""(() => {{ const e = {expression}; const b = e.getBoundingClientRect();
          if (b.left < 0 || b.top < 0 || b.right > innerWidth || b.bottom > innerHeight) return false;
          const at = document.elementFromPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
          return at === e || e.contains(at); }})()""")


def visit(browser, url, device, *switches):
    """A visitor of the page on the device, with the panel's switches on."""
    you = Visitor(open_device(browser, url, device), device)
    you.switch_on(*switches)
    return you


def by_id(id_):
    return f"document.getElementById({id_!r})"


def test_walk_in_view(browser, base, tool, downloads):
    """On each device, with every option on and the walk's controls brought
    into view, each press of Next leaves the whole drawing area and the
    walk's controls in view, and Next where it was."""
    for device in LAPTOPS + PHONES:
        name = device[0]
        tab = open_device(browser, base + "index.html", device)
        you = Visitor(tab, device)
        you.switch_on("explore-shortest", "explore-edit", "explore-walk")
        tab.page.evaluate(f"{by_id('explore-last')}.scrollIntoView({{block: 'nearest'}})")
        steps = 0
        failures = []
        where = you.box(by_id("explore-next"))
        while not tab.page.evaluate(f"{by_id('explore-next')}.disabled"):
            you.press("explore-next")
            steps += 1
            unseen = [what for what in [CANVAS] + [by_id(f"explore-{b}") for b in ("first", "back", "next", "last")]
                      if not you.seen(what)]
            moved = you.box(by_id("explore-next")) != where
            if unseen or moved:
                failures.append((steps, unseen, moved))
        check(f"on {name}, the drawing area and the walk's controls in view after each of the {steps} Nexts,"
              " Next where it was", steps > 0 and not failures, failures[:3])
        check(f"no page error on {name}", tab.page.errors() == [], tab.page.errors())
        tab.page.call("Page.close")


# Each section of the panel, by its switch, and the controls it is used by.
SECTIONS = [("explore-edit", ["explore-picker", "explore-previous", "explore-next-obstacle", "explore-delete",
                              "explore-undo", "explore-redo", "explore-seed-world"]),
            ("explore-walk", ["explore-first", "explore-back", "explore-next", "explore-last", "explore-play",
                              "explore-speed"])]


def test_section_beside_canvas(browser, base, tool, downloads):
    """On every phone and the tablet, with every option on, one scroll (to
    the section's controls, as far as the browser takes them) brings the
    controls of the section in use into view with the whole drawing area."""
    for device in PHONES + [TABLET]:
        for switch, controls in SECTIONS:
            you = visit(browser, base + "index.html", device, "explore-shortest", "explore-walk", "explore-edit")
            page = you.page
            page.evaluate("window.scrollTo(0, 0)")
            page.evaluate(f"{by_id(controls[-1])}.scrollIntoView({{block: 'nearest'}})")
            page.evaluate(f"{by_id(controls[0])}.scrollIntoView({{block: 'nearest'}})")
            unseen = [what for what in [CANVAS] + [by_id(c) for c in controls] if not you.seen(what)]
            check(f"on {device[0]}, {switch}'s controls and the whole drawing area in view after one scroll",
                  not unseen, unseen)
            page.call("Page.close")


def drag_on_scrolled_page(browser, base, device, dx, dy):
    """Scrolls the page to its end, every option on, drags an obstacle by
    (dx, dy) canvas pixels, by mouse or finger; the obstacle's move in the
    saved world, and where the canvas was before and after."""
    tab = open_device(browser, base + "index.html", device)
    you = Visitor(tab, device)
    you.switch_on("explore-shortest", "explore-walk", "explore-edit")
    before = polygons_of(tab.page.evaluate("tamrel.explore.worldText()"))
    index = max(range(len(before)), key=lambda i: len(before[i]))
    x, y = inside(before[index])
    tab.page.evaluate("window.scrollTo(0, document.documentElement.scrollHeight)")
    canvas = you.box(CANVAS)
    pixels = tab.page.evaluate(f"[{CANVAS}.width, {CANVAS}.height]")

    def screen_point(px, py):
        """The screen point of canvas pixel (px, py)'s middle, as the canvas stands now."""
        return (canvas[0] + (px + 0.5) * (canvas[2] - canvas[0]) / pixels[0],
                canvas[1] + (py + 0.5) * (canvas[3] - canvas[1]) / pixels[1])

    px, py = x + page_test.WIDTH // 2, page_test.HEIGHT // 2 - y
    path = [screen_point(px + dx * k // 6, py + dy * k // 6) for k in range(7)]
    page = tab.page
    if you.phone:
        page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [dict(zip("xy", path[0]))]})
        for point in path[1:]:
            page.call("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [dict(zip("xy", point))]})
        page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    else:
        page.mouse("mouseMoved", *path[0])
        page.mouse("mousePressed", *path[0], "left", clickCount=1)
        for point in path[1:]:
            page.mouse("mouseMoved", *point, "left", buttons=1)
        page.mouse("mouseReleased", *path[-1], "left", clickCount=1)
    tab.settle()
    after = polygons_of(page.evaluate("tamrel.explore.worldText()"))
    moves = {(round(a[0] - b[0], 9), round(a[1] - b[1], 9)) for a, b in zip(after[index], before[index])}
    scrolled = page.evaluate("scrollY")
    result = (moves, canvas, you.box(CANVAS), scrolled, page.errors())
    page.call("Page.close")
    return result


def test_drag_on_scrolled_page(browser, base, tool, downloads):
    """With the page scrolled to its end and every option on (the figures
    and the walk's words change with every step of the drag), a drag moves
    the obstacle by exactly the pointer's move, and the canvas stays put."""
    for device in (LAPTOPS[0], PHONES[0], PHONES[1]):
        dx, dy = 31, -23
        moves, canvas_before, canvas_after, scrolled, errors = drag_on_scrolled_page(browser, base, device, dx, dy)
        check(f"on {device[0]}, a drag on the page scrolled by {scrolled:.0f} moves the obstacle by exactly the"
              f" pointer's move ({dx}, {-dy}), the canvas where it was",
              scrolled > 0 and moves == {(dx, -dy)} and canvas_before == canvas_after and not errors,
              (moves, canvas_before, canvas_after, errors))


def test_controls_stay(browser, base, tool, downloads):
    """On a laptop, with every option on, Add, Undo and Redo pressed again
    and again where they are: none of them moves, nor the walk's Next, as
    the world, the figures and the walk change."""
    device = LAPTOPS[0]
    tab = open_device(browser, base + "index.html", device)
    you = Visitor(tab, device)
    you.switch_on("explore-shortest", "explore-walk", "explore-edit")
    tab.page.evaluate(f"{by_id('explore-add')}.scrollIntoView({{block: 'center'}})")
    watched = ["explore-add", "explore-undo", "explore-redo", "explore-next"]
    boxes = {id_: you.box(by_id(id_)) for id_ in watched}
    moved = []
    for id_ in ["explore-add"] * 3 + ["explore-undo"] * 3 + ["explore-redo"] * 2 + ["explore-add"]:
        you.press(id_)
        moved += [(id_, other) for other in watched if you.box(by_id(other)) != boxes[other]]
    check("on a laptop, Add, Undo and Redo pressed again and again stay where they are, and so does Next",
          not moved, moved[:4])
    tab.page.call("Page.close")


def test_labels_keep_their_place(browser, base, tool, downloads):
    """On every screen, Play becoming Pause and back keeps its rectangle,
    and the speed list after it keeps its own."""
    for device in SCREENS:
        you = visit(browser, base + "index.html", device, "explore-walk")
        tab, page = you.tab, you.page
        page.evaluate(f"{by_id('explore-speed')}.scrollIntoView({{block: 'nearest'}})")
        boxes = lambda: [you.box(by_id("explore-play")), you.box(by_id("explore-speed"))]  # noqa: E731
        before = boxes()
        labels = []
        for _ in range(2):
            you.press("explore-play")
            labels.append(page.evaluate(f"{by_id('explore-play')}.textContent"))
            if boxes() != before:
                labels.append(boxes())
        check(f"on {device[0]}, Play and the speed list keep their rectangles as Play becomes Pause and back",
              labels == ["Pause", "Play"], (before, labels))
        page.call("Page.close")


def said_places(page):
    """The places of the panel that say something now."""
    return page.evaluate("[...document.querySelectorAll('.explore-said')].filter((e) => e.textContent).map((e) => e.id)")


def test_messages_beside(browser, base, tool, downloads):
    """What the panel says shows beside the control that made it say so, on
    the screen with it, and alone: Add's after Add's row, Undo's after the
    edit buttons, Open world's in the world's group; and what is said of a
    file dropped on the canvas is on the screen."""
    path = os.path.join(tool.folder, "not-a-world.json")
    with open(path, "w") as out:
        out.write("{}")
    for device in (LAPTOPS[0], PHONES[0]):
        you = visit(browser, base + "index.html", device, "explore-edit")
        tab, page = you.tab, you.page
        for control, place, what in (("explore-add", "explore-add-said", "Add's words, after Add's row"),
                                     ("explore-undo", "explore-edit-said", "Undo's words, after the edit buttons")):
            page.evaluate(f"{by_id(control)}.scrollIntoView({{block: 'center'}})")
            you.press(control)
            said = said_places(page)
            check(f"on {device[0]}, {what}, on the screen with it", said == [place] and you.seen(by_id(place))
                  and you.seen(by_id(control)), said)
        page.evaluate(f"{by_id('explore-open')}.scrollIntoView({{block: 'center'}})")
        Explore(browser, tab, downloads).open_file(path)
        said = said_places(page)
        check(f"on {device[0]}, Open world's words, in the world's group, on the screen with Open world",
              said == ["explore-message"] and you.seen(by_id("explore-message"))
              and you.seen("document.querySelector('.explore-open')"), said)

        page.evaluate("window.scrollTo(0, 0)")
        page.evaluate("""(() => { const data = new DataTransfer();
          data.items.add(new File(['{"polygons": 3}'], 'dropped.json', { type: 'application/json' }));
          document.querySelector('.tamrel-picture canvas').dispatchEvent(new DragEvent('drop', { bubbles: true,
            cancelable: true, dataTransfer: data })); })()""")
        page.wait_for("document.getElementById('explore-message').textContent.includes('dropped.json')")
        tab.settle()
        check(f"on {device[0]}, what is said of a file dropped on the canvas is on the screen",
              you.seen(by_id("explore-message")), you.box(by_id("explore-message")))
        tab.page.call("Page.close")


def test_messages_beside_any_press(browser, base, tool, downloads):
    """Pressed by the pointer or by element.click() (as a screen reader or
    voice control presses), one after the other, each control's words show
    in its own place: Share's in the world's group, Add's after Add, Undo's
    after the edit buttons; and "Clear" pressed by element.click() is on the
    screen for a frame, as when it is clicked."""
    # (control, its place, words of what it says)
    sequence = [("explore-share", "explore-message", "The link holds"),
                ("explore-add", "explore-add-said", "was added"),
                ("explore-undo", "explore-edit-said", "was undone"),
                ("explore-share", "explore-message", "The link holds"),
                ("explore-add", "explore-add-said", "was added")]
    for device in (LAPTOPS[0], PHONES[0]):
        tab = open_device(browser, base + "index.html", device)
        you = Visitor(tab, device)
        page = tab.page

        def by_script(id_):
            page.evaluate(f"{by_id(id_)}.click()")
            tab.settle()

        you.switch_on("explore-edit")
        astray = []
        for k, (control, place, words) in enumerate(sequence * 2):
            # Pointer and script in turn, so that each follows the other.
            (you.press_in_view if k % 2 == 0 else by_script)(control)
            page.wait_for(f"[...document.querySelectorAll('.explore-said')].some((e) => e.textContent.includes({words!r}))")
            said = said_places(page)
            if said != [place]:
                astray.append((control, "pointer" if k % 2 == 0 else "click()", said))
        check(f"on {device[0]}, each control's words in its own place, pressed by pointer or by element.click()",
              not astray, astray)
        shown = page_test.frames_showing_black(tab, lambda: by_script_in_dialog(tab, "Clear"))
        check(f"on {device[0]}, \"Clear\" pressed by element.click() is on the screen for a frame",
              True in shown and not shown[-1], shown)
        page.call("Page.close")


def by_script_in_dialog(tab, text):
    tab.page.evaluate(page_test.button_named(text) + ".click()")
    tab.settle()


def visible_targets_and_texts(page):
    """Every visible control of the dialog and the panel that is a target,
    with its size; and the smallest text shown, with where it is."""
    return page.evaluate("""(() => {
      const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
      const targets = [...document.querySelectorAll('#stage button, #stage input, #explore button, #explore input,'
        + ' #explore-picker, #explore a, #share a')].filter(shown).map((e) => {
          const b = e.getBoundingClientRect();
          return [e.id || e.textContent || e.className || e.tagName, b.width, b.height]; });
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      let smallest = [Infinity, ''];
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const parent = node.parentElement;
        if (!node.textContent.trim() || !shown(parent) || parent.closest('noscript')) continue;
        const size = parseFloat(getComputedStyle(parent).fontSize);
        if (size < smallest[0]) smallest = [size, node.textContent.trim().slice(0, 40)];
      }
      return { targets, smallest };
    })()""")


def test_phone_layout(browser, base, tool, downloads):
    """On a phone, upright and turned, every option on: the dialog's controls
    and the panel's are targets of 24 x 24 CSS pixels at least, no text is
    smaller than 12 CSS pixels, the page is no wider than the screen, and the
    canvas is as wide as the screen allows: the whole width of the dialog
    upright; turned, as wide as it can be beside the panel at its narrowest,
    or as tall as the screen."""
    for device in PHONES:
        tab = open_device(browser, base + "index.html", device)
        you = Visitor(tab, device)
        you.switch_on("explore-shortest", "explore-walk", "explore-edit")
        page = tab.page
        found = visible_targets_and_texts(page)
        small = [t for t in found["targets"] if t[1] < SMALLEST_TARGET or t[2] < SMALLEST_TARGET]
        check(f"on {device[0]}, every target is at least {SMALLEST_TARGET} x {SMALLEST_TARGET} CSS pixels"
              f" ({len(found['targets'])} of them)", not small and len(found["targets"]) > 20, small[:5])
        check(f"on {device[0]}, no text is smaller than {SMALLEST_TEXT} CSS pixels",
              found["smallest"][0] >= SMALLEST_TEXT, found["smallest"])
        widths = page.evaluate("[document.documentElement.scrollWidth, innerWidth]")
        check(f"on {device[0]}, the page is no wider than the screen", widths[0] == widths[1], widths)
        canvas = you.box(CANVAS)
        client = page.evaluate("(() => { const c = document.querySelector('.tamrel-client'); const b ="
                               " c.getBoundingClientRect(); const s = getComputedStyle(c); return [b.left +"
                               " parseFloat(s.paddingLeft), b.right - parseFloat(s.paddingRight)]; })()")
        side = you.box(by_id("explore"))
        width, height = device[1], device[2]
        if width < height:
            widest = abs(canvas[0] - 1 - client[0]) < 0.5 and abs(canvas[2] + 1 - client[1]) < 0.5
        else:
            margin = page.evaluate("parseFloat(getComputedStyle(document.querySelector('main')).paddingTop)")
            narrowest_side = page.evaluate("parseFloat(getComputedStyle(document.documentElement)"
                                           ".getPropertyValue('--compact-side-min'))")
            widest = (abs(side[2] - side[0] - narrowest_side) < 1 or canvas[3] - canvas[1] + 2 >= height - 2 * margin - 1)
        check(f"on {device[0]}, the canvas is as wide as the screen allows", widest, (canvas, client, side))
        tab.page.call("Page.close")


# A finger's target on the panel, CSS pixels (a button's least height there).
PANEL_TARGET = 44


def test_first_view(browser, base, tool, downloads):
    """On every screen the first view, before any scroll of the visitor's,
    holds the whole drawing area."""
    for device in SCREENS:
        tab = open_device(browser, base + "index.html", device)
        canvas = tab.box(CANVAS)
        screen = tab.page.evaluate("[innerWidth, innerHeight]")
        check(f"on {device[0]}, the first view holds the whole drawing area",
              canvas[0] >= 0 and canvas[1] >= 0 and canvas[2] <= screen[0] and canvas[3] <= screen[1],
              (canvas, screen))
        tab.page.call("Page.close")


def test_touch_screens(browser, base, tool, downloads):
    """A touch screen gets the layout for touch at any size, the tablet's
    as a phone's: the dialog reflowed, every target of the dialog 24 x 24
    CSS pixels or more and every one of the panel (its links among them,
    Share's shown; a box, its label) 44 x 44 or more, no text under 12."""
    for device in PHONES + [TABLET]:
        you = visit(browser, base + "index.html", device, "explore-shortest", "explore-walk", "explore-edit")
        page = you.page
        you.press_in_view("explore-share")
        page.wait_for("!document.getElementById('explore-shared').hidden")
        found = page.evaluate("""(() => {
          const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
          // A box in a label is pressed through its label.
          const sizes = (selector) => [...document.querySelectorAll(selector)].filter(shown).map((e) => {
            const b = (e.closest('#explore label') || e).getBoundingClientRect();
            return [e.id || e.textContent.slice(0, 30), b.width, b.height]; });
          return { dialog: sizes('#stage button, #stage input'),
            panel: sizes('#explore button, #explore input, #explore select, #explore-picker, #explore a, #share a') };
        })()""")
        small = [t for t in found["dialog"] if min(t[1:]) < SMALLEST_TARGET] \
            + [t for t in found["panel"] if min(t[1:]) < PANEL_TARGET]
        smallest = visible_targets_and_texts(page)["smallest"]
        check(f"on {device[0]}, the layout for touch: the dialog's {len(found['dialog'])} targets {SMALLEST_TARGET}"
              f" px or more, the panel's {len(found['panel'])} {PANEL_TARGET} px or more, no text under"
              f" {SMALLEST_TEXT}", page.evaluate("tamrel.page.reflowed") and not small and len(found["panel"]) > 20
              and smallest[0] >= SMALLEST_TEXT, (small[:6], smallest))
        page.call("Page.close")


def control_boxes(page, root):
    """Each control's box in its client area, by its window number."""
    return page.evaluate(f"""(() => {{ const client = document.querySelector({root!r} + ' .tamrel-client');
      const c = client.getBoundingClientRect(); const out = {{}};
      client.querySelectorAll('.tamrel-control').forEach((e) => {{ const b = e.getBoundingClientRect();
        out[e.dataset.window] = [b.left - c.left, b.top - c.top, b.width, b.height]; }});
      const w = client.closest('.tamrel-window').getBoundingClientRect();
      out.window = [w.left, w.top, w.width, w.height]; return out; }})()""")


def test_template_on_laptops(browser, base, tool, downloads):
    """On a laptop the dialog keeps its template layout exactly: every
    control at the rectangle the program lays it out at, the canvas at
    the mouse mapping's place, one canvas pixel to a CSS pixel."""
    for device in LAPTOPS + [("1000 x 800", 1000, 800, 1, False)]:
        tab = open_device(browser, base + "index.html", device)
        page = tab.page
        boxes = control_boxes(page, "#program")
        templates = page.evaluate("""(() => { const out = {}; document.querySelectorAll('#program .tamrel-control')
          .forEach((e) => { out[e.dataset.window] = ['--x', '--y', '--w', '--h'].map((n) =>
            parseFloat(e.style.getPropertyValue(n))); }); return out; })()""")
        astray = {id_: (boxes[id_], rect) for id_, rect in templates.items() if boxes[id_] != rect}
        canvas = page.evaluate(BOX.format(CANVAS))
        client = page.evaluate(BOX.format("document.querySelector('.tamrel-client')"))
        at = [canvas[0] - client[0], canvas[1] - client[1], canvas[2] - canvas[0], canvas[3] - canvas[1]]
        check(f"on {device[0]}, every control of the dialog is at its template rectangle, the canvas at client"
              f" ({page_test.PICTURE_LEFT}, {page_test.PICTURE_TOP}), {page_test.WIDTH} x {page_test.HEIGHT}",
              not astray and len(templates) > 10
              and at == [page_test.PICTURE_LEFT, page_test.PICTURE_TOP, page_test.WIDTH, page_test.HEIGHT],
              (astray, at))
        tab.page.call("Page.close")


def test_stand_in(browser, base, tool, downloads):
    """While the program loads, the dialog that stands in its place is the
    very one that comes, box for box, on a laptop and on a phone; and the
    page's words are there before the program is."""
    for device in (LAPTOPS[0], PHONES[0]):
        _, width, height, ratio, phone = device
        page = browser.new_page()
        page.before_scripts(fixed_clock(FIXED_SECONDS))
        page.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": ratio,
                                                         "mobile": phone})
        page.call("Fetch.enable", {"patterns": [{"urlPattern": "*tamrel.wasm"}]})
        since = len(browser.events)
        page.call("Page.navigate", {"url": base + "index.html"})
        paused = browser.wait_event("Fetch.requestPaused", since, page.session)
        page.wait_for("document.readyState === 'complete'")
        waiting = control_boxes(page, ".tamrel-stand-in")
        words = page.evaluate("[document.querySelector('h1').textContent, document.querySelector('meta[name=description]')"
                              ".content.length, document.querySelector('.tamrel-loading').textContent]")
        page.call("Fetch.continueRequest", {"requestId": paused["params"]["requestId"]})
        page.call("Fetch.disable")
        tab = TamrelTab(page)
        tab.started()
        running = control_boxes(page, "#program")
        differ = {key: (waiting.get(key), box) for key, box in running.items() if waiting.get(key) != box}
        check(f"on {device[0]}, the dialog standing in while the program loads is the program's, box for box",
              not differ and len(running) > 10 and page.evaluate("document.querySelector('.tamrel-stand-in') === null"),
              differ)
        check(f"on {device[0]}, the heading, the description and the loading words are the page's own, before the"
              " program runs", words[0].startswith("Tamrel") and words[1] > 50 and words[2] == "Loading Tamrel…", words)
        page.call("Page.close")


COUNT_COMPILES = """(() => { window.compiled = [];
  const streaming = WebAssembly.compileStreaming;
  WebAssembly.compileStreaming = function (...args) { compiled.push('as it downloads'); return streaming.apply(this, args); };
  const whole = WebAssembly.compile;
  WebAssembly.compile = function (...args) { compiled.push('whole'); return whole.apply(this, args); }; })();"""


def test_wasm_loading(browser, base, tool, downloads):
    """Served, the page compiles tamrel.wasm as it downloads and fetches
    nothing packed; opened from the file system, it compiles the packed
    bytes of tamrel-wasm.js. Either way the first frame is the program's."""
    for where, url, wanted, fetched in (
            ("served", base + "index.html", ["as it downloads"], ["tamrel.wasm"]),
            ("from the file system", "file://" + os.path.abspath(tool.page) + "/index.html", ["whole"],
             ["tamrel-wasm.js"])):
        tab = open_device(browser, url, LAPTOPS[0], before=COUNT_COMPILES)
        compiled = tab.page.evaluate("compiled")
        # A page of the file system keeps no timing of what it loads.
        names = tab.page.evaluate("performance.getEntriesByType('resource').map((e) => e.name.split('/').pop())"
                                  ".filter((n) => n.startsWith('tamrel-wasm') || n.endsWith('.wasm'))")
        check(f"{where}, the page compiles its WebAssembly {wanted[0]}, from {fetched[0]}",
              compiled == wanted and names == (fetched if url.startswith("http") else [])
              and page_test.same(tab.canvas(), tool.png("--seed", str(FIXED_SECONDS))) is None, (compiled, names))
        tab.page.call("Page.close")


def test_seed_world_after_a_first_edit(browser, base, tool, downloads):
    """Whatever the first edit of the seed's world (Add, a drag, Delete, an
    arrow on the picker), "Back to the seed's world" is offered at once and
    brings back the obstacles tamrel-scene makes for the seed."""
    device = LAPTOPS[0]
    seeds = tool.json("--seed", str(FIXED_SECONDS))[0]["polygons"]

    def drag(you):
        polygon = polygons_of(you.page.evaluate("tamrel.explore.worldText()"))[0]
        x, y = you.tab.at_canvas(*page_test_pixel(*inside(polygon)))
        you.page.mouse("mouseMoved", x, y)
        you.page.mouse("mousePressed", x, y, "left", clickCount=1)
        you.page.mouse("mouseMoved", x + 9, y + 4, "left", buttons=1)
        you.page.mouse("mouseReleased", x + 9, y + 4, "left", clickCount=1)
        you.tab.settle()

    def on_picker(*keys):
        def press(you):
            you.page.evaluate(f"{by_id('explore-picker')}.focus()")
            for key, virtual_key in keys:
                you.page.key(key, key, virtual_key)
            you.tab.settle()
        return press

    first_edits = [("Add", lambda you: you.press_in_view("explore-add")),
                   ("a drag", drag),
                   ("Delete", lambda you: (you.press_in_view("explore-next-obstacle"),
                                           you.press_in_view("explore-delete"))),
                   ("an arrow on the picker", on_picker(("PageDown", 34), ("ArrowRight", 39)))]
    for what, edit in first_edits:
        you = visit(browser, base + "index.html", device, "explore-edit")
        tab, page = you.tab, you.page
        page.evaluate("window.scrollTo(0, 0)")
        edit(you)
        changed = polygons_of(page.evaluate("tamrel.explore.worldText()")) != seeds
        offered = not page.evaluate(f"{by_id('explore-seed-world')}.disabled")
        if offered:
            you.press_in_view("explore-seed-world")
        back = polygons_of(page.evaluate("tamrel.explore.worldText()"))
        check(f"after {what} as the first edit, \"Back to the seed's world\" is offered and brings the seed's"
              " obstacles back", changed and offered and back == seeds, (changed, offered))
        page.call("Page.close")


# Notes how long after its dispatch each key reaches its handler, and whether
# the link's frame was still being made then.
KEY_DELAYS = """addEventListener('keydown', (event) => { (window.keyDelays = window.keyDelays || []).push(
  [performance.now() - event.timeStamp, !document.getElementById('replay-progress').hidden]); }, true);"""
# The most an input may wait for the page while a link's frame is made (ms).
ANSWER_MS = 100


def test_long_replay_answers(browser, base, tool, downloads):
    """A link asking for thousands of presses of "Check Tamrel": while the
    page makes them, shown as it goes, every key reaches its handler within
    100 ms of its dispatch; the frame at the end is tamrel-scene's for
    those presses, and not the one of a press fewer."""
    presses = 3000
    for device in (LAPTOPS[0], PHONES[0]):
        tab = open_device(browser, base + f"index.html?seed=5&regenerations={presses}", device, before=KEY_DELAYS,
                          start=False)
        page = tab.page
        # Keys go to a control of the page's, not to the program.
        page.evaluate("document.querySelector('#about summary').focus()")
        shown = []
        while not page.evaluate("Boolean(window.tamrel && tamrel.linkFrameMade)"):
            page.key("Shift", "ShiftLeft", 16)
            shown.append(page.evaluate("document.getElementById('replay-progress').value"))
        tab.started()
        tab.settle()
        delays = page.evaluate("keyDelays")
        during = [delay for delay, replaying in delays if replaying]
        check(f"on {device[0]}, while {presses} presses are made, {len(during)} keys each reach the page within"
              f" {ANSWER_MS} ms (the longest {max(during, default=0):.0f} ms), the presses shown as they go",
              len(during) >= 10 and max(during) < ANSWER_MS and len(set(shown)) >= 10, (during[-5:], shown[-5:]))
        frame = tab.canvas()
        check(f"on {device[0]}, the frame made is tamrel-scene's after {presses} presses, not {presses - 1}",
              page_test.same(frame, tool.png("--seed", "5", "--regenerations", str(presses))) is None
              and page_test.same(frame, tool.png("--seed", "5", "--regenerations", str(presses - 1))) is not None)
        page.call("Page.close")


def test_links_as_tamrel_scene_takes(browser, base, tool, downloads):
    """The page takes a link's seed and presses as tamrel-scene takes them,
    makes the frame tamrel-scene makes and names a command tamrel-scene
    runs; what tamrel-scene refuses, the page refuses in words and leaves
    out."""
    device = LAPTOPS[0]
    taken = [("seed=3000000000", ["--seed", "3000000000"]),
             ("seed=4294967295&regenerations=2", ["--seed", "4294967295", "--regenerations", "2"]),
             # The mouse that clicks the start stays there.
             ("seed=%2B0012&start=-100,50", ["--seed", "12", "--start", "-100,50", "--cursor", "-100,50"])]
    for query, options in taken:
        tab = open_device(browser, base + "index.html?" + query, device)
        page = tab.page
        words = page.evaluate("document.getElementById('scene-command').textContent").split()
        ran = subprocess.run([tool.program, *words[1:-2], "--png", os.path.join(tool.folder, "named.png")])
        check(f"?{query} shows tamrel-scene {' '.join(options)}'s frame and names a command it runs, and nothing"
              " is said", page_test.same(tab.canvas(), tool.png(*options)) is None and ran.returncode == 0
              and page_test.same(tab.canvas(), Image.open(os.path.join(tool.folder, "named.png")).convert("RGB"))
              is None and tab.status() == "", (words, tab.status()))
        page.call("Page.close")
    refused = [("seed=4294967296", "seed 4294967296 is outside 0 to 4294967295"),
               ("seed=7&regenerations=100001", "regenerations=100001 is outside 0 to 100000"),
               ("seed=7&start=99999,0", "start=99999,0 lies outside -10000 to 10000")]
    for query, said in refused:
        tab = open_device(browser, base + "index.html?" + query, device)
        flag = query.split("&")[-1].split("=")[0]
        value = query.split("&")[-1].split("=")[1]
        scene = subprocess.run([tool.program, f"--{flag}", value, "--png", os.path.join(tool.folder, "x.png")],
                               capture_output=True, text=True)
        check(f"?{query}, which tamrel-scene refuses, is refused in words and left out",
              said in tab.status() and scene.returncode != 0
              and value not in tab.page.evaluate("document.getElementById('scene-command').textContent"),
              (tab.status(), scene.returncode))
        tab.page.call("Page.close")


def page_test_pixel(x, y):
    """The canvas pixel of a world point."""
    return x + page_test.WIDTH // 2, page_test.HEIGHT // 2 - y


FOCUSED = "(() => { const e = document.activeElement; return e === document.body || !e ? 'body' : e.id || e.textContent; })()"
# The focused element is one a key may go to: enabled and shown.
FOCUS_USABLE = "(() => { const e = document.activeElement; return e !== document.body && !e.matches(':disabled')" \
    " && !e.closest('[hidden]') && e.getClientRects().length > 0; })()"


def focus_after(you, press):
    """Where the focus is after the press, and whether a key may go there."""
    press()
    return you.page.evaluate(FOCUSED), you.page.evaluate(FOCUS_USABLE)


def test_focus_stays(browser, base, tool, downloads):
    """On every screen, a press that disables or hides the control pressed
    leaves the focus on the control nearby that takes the press back: Delete
    (the button, or the key on the obstacle picker), the last Undo, the last
    Redo, "Back to the seed's world"; a following Esc is the panel's, and
    the program runs on."""
    for device in SCREENS:
        you = visit(browser, base + "index.html", device, "explore-edit")
        tab, page = you.tab, you.page
        page.evaluate(f"{by_id('explore-picker')}.scrollIntoView({{block: 'center'}})")

        def key_on_picker(key, code, virtual_key):
            page.evaluate(f"{by_id('explore-picker')}.focus()")
            page.key(key, code, virtual_key)
            tab.settle()

        def delete_by_picker():
            key_on_picker("PageDown", "PageDown", 34)
            key_on_picker("Delete", "Delete", 46)

        def back_to_seed():
            you.press_in_view("explore-add")
            you.press_in_view("explore-seed-world")

        def last(id_):
            def press_until_disabled():
                # Each press takes one of the two edits back, or makes it again.
                for _ in range(2):
                    you.press_in_view(id_)
            return press_until_disabled

        wanted = [("Delete on the picker", delete_by_picker, "explore-picker"),
                  ("Delete", lambda: (you.press_in_view("explore-next-obstacle"), you.press_in_view("explore-delete")),
                   "explore-undo"),
                  ("the last Undo", last("explore-undo"), "explore-redo"),
                  ("the last Redo", last("explore-redo"), "explore-undo"),
                  ("Back to the seed's world", back_to_seed, "explore-undo")]
        for what, press, where in wanted:
            focused, usable = focus_after(you, press)
            check(f"on {device[0]}, after {what} the focus is on {where}", focused == where and usable,
                  (focused, usable))
        page.key("Escape", "Escape", 27)
        tab.settle()
        check(f"on {device[0]}, an Esc after them leaves Tamrel running", page.evaluate("tamrel.running"))
        check(f"no page error on {device[0]}", page.errors() == [], page.errors())
        page.call("Page.close")


def world_of(page):
    """The world on the canvas: its obstacles, start and goal."""
    world = page.evaluate("JSON.parse(tamrel.explore.worldText())")
    return {name: world[name] for name in ("polygons", "start", "goal")}


def test_edits_survive_an_end(browser, base, tool, downloads):
    """Esc and Quit end Tamrel, not the edits: the page says they are kept,
    "Start Tamrel again" brings back the world as it was edited, with the
    focus on the program's dialog, and Undo steps back to the seed's world
    and on through the edits before."""
    device = LAPTOPS[0]
    for how in ("Esc", "Quit"):
        tab = open_device(browser, base + "index.html", device)
        you = Visitor(tab, device)
        page = tab.page
        first = world_of(page)
        you.switch_on("explore-edit")
        you.press_in_view("explore-add")
        added = world_of(page)
        you.press_in_view("explore-next-obstacle")
        you.press_in_view("explore-delete")
        edited = world_of(page)
        if how == "Esc":
            page.evaluate("document.activeElement.blur()")
            page.key("Escape", "Escape", 27)
        else:
            tab.press("Quit")
        said = tab.status_when_ended()
        check(f"after {how}, the page says the edits are kept", "Your edits are kept" in said, said)
        tab.start_again()
        page.wait_for("document.getElementById('status').textContent.includes('is back')")
        tab.settle()
        in_dialog = page.evaluate("document.querySelector('.tamrel-window').contains(document.activeElement)")
        check(f"after {how} and a restart, the world is the one edited, the focus on the dialog",
              world_of(page) == edited and edited != first and in_dialog and page.evaluate(FOCUS_USABLE),
              (in_dialog, page.evaluate(FOCUSED)))
        back = []
        for _ in range(3):
            you.press_in_view("explore-undo")
            back.append(world_of(page))
        check(f"after {how} and a restart, Undo steps back to the seed's world, then through the edits before",
              back == [first, added, first] and page.evaluate(f"{by_id('explore-undo')}.disabled"),
              [len(w["polygons"]) for w in back])
        check(f"no page error after {how} and a restart", page.errors() == [], page.errors())
        page.call("Page.close")


class PageTool(SceneTool):
    """tamrel-scene, and the page's folder, which a tab opens from the file system."""
    page = sys.argv[1] if len(sys.argv) > 1 else None


def main():
    return run_tests([test_section_beside_canvas, test_first_view, test_touch_screens, test_labels_keep_their_place, test_messages_beside_any_press, test_long_replay_answers, test_links_as_tamrel_scene_takes, test_focus_stays, test_edits_survive_an_end, test_seed_world_after_a_first_edit, test_template_on_laptops, test_stand_in, test_wasm_loading, test_walk_in_view,
                      test_drag_on_scrolled_page, test_controls_stay, test_messages_beside, test_phone_layout],
                     PageTool)


if __name__ == "__main__":
    sys.exit(main())
