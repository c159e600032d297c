"""The page for learners in headless Chromium, each case on the device it is
about: the state beside the frame worked out once a change, not once a
frame, and a drag step's one call into the program.

usage: learner_test.py PAGE_FOLDER TAMREL_SCENE
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import check  # noqa: E402
from explore_test import Explore, SceneTool, inside, open_tab, polygons_of, run_tests  # noqa: E402

# Counts every call the page makes into the program's module from now on,
# by the export's name.
COUNT_CALLS = """(() => {
  tamrel.calls = {};
  const module = tamrel.module;
  for (const name of Object.keys(module).filter((key) => key.startsWith('_tamrel'))) {
    const real = module[name];
    module[name] = (...args) => { tamrel.calls[name] = (tamrel.calls[name] || 0) + 1; return real(...args); };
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


def main():
    return run_tests([test_state_once_a_change, test_one_call_a_drag_step], Scene)


if __name__ == "__main__":
    sys.exit(main())
