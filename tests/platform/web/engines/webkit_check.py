"""The page's core check in WebKitGTK (Safari's engine), driven by Debian's
WebKitWebDriver through Selenium: the steps of a plan (run_engines.sh
writes it) with the canvas compared pixel for pixel with tamrel-scene's.
Runs under an X server of its own (run_engines.sh starts it).
    python3 webkit_check.py PAGE_URL PLAN_JSON"""

import json
import os
import sys

from selenium import webdriver
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
BUTTONS = {"left": MouseButton.LEFT, "right": MouseButton.RIGHT}
KEYS = {"Escape": Keys.ESCAPE}
# The longest a wait lasts before it fails: a hang's bound, never what a
# passing check relies on.
WAIT_SECONDS = 180
failures = 0


def check(name, passed, detail=""):
    global failures
    print(("ok    " if passed else "FAIL  ") + "webkit: " + name + ("" if passed else f": {detail}"), flush=True)
    failures += 0 if passed else 1


def main():
    url, plan_file = sys.argv[1:3]
    with open(plan_file) as plan_text:
        plan = json.load(plan_text)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "compare.js")) as script:
        compare = script.read()
    with open(os.path.join(here, "inputs_seen.js")) as script:
        inputs_seen = script.read()
    options = Options()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
    try:
        driver.set_window_size(1000, 800)
        driver.set_script_timeout(2 * WAIT_SECONDS)
        driver.get(url)

        def wait_for(condition):
            """Waits until the condition holds in the page, looked at now and
            then at each of the browser's frames."""
            held = driver.execute_async_script(
                "const done = arguments[arguments.length - 1]; const limit = performance.now() + arguments[0];"
                f" const look = () => {{ if ({condition}) done(true); else if (performance.now() > limit) done(false);"
                " else requestAnimationFrame(look); }; look();", WAIT_SECONDS * 1000)
            if not held:
                raise RuntimeError(f"waited {WAIT_SECONDS} s for: {condition}")

        # The presses and releases sent so far: the page must have seen them
        # all before it can be idle after them.
        sent = {"mousedown": 0, "mouseup": 0}

        def settle():
            lacking = driver.execute_async_script(
                "inputsSeen.reach(arguments[0], arguments[1]).then(arguments[arguments.length - 1]);",
                sent, WAIT_SECONDS)
            if lacking:
                raise RuntimeError(lacking)
            wait_for("window.tamrel && tamrel.frames > 0 && (tamrel.page.idle || !tamrel.running)")

        # WebKitWebDriver reports no page errors and puts no script into a
        # page before its own: the page's errors are gathered, and its inputs
        # counted, from here on (an error while loading shows as a page that
        # fails).
        driver.execute_script(inputs_seen)
        driver.execute_script("window.pageErrors = []; window.addEventListener('error',"
                              " (e) => pageErrors.push(String(e.message)));"
                              " window.addEventListener('unhandledrejection', (e) => pageErrors.push(String(e.reason)));")
        settle()
        left, top = driver.execute_script(
            "const b = document.querySelector('.tamrel-picture canvas').getBoundingClientRect();"
            " return [b.left, b.top];")

        def click(x, y, button):
            actions = ActionBuilder(driver)
            actions.pointer_action.move_to_location(int(x), int(y))
            actions.pointer_action.pointer_down(button)
            actions.pointer_action.pointer_up(button)
            actions.perform()
            sent["mousedown"] += 1
            sent["mouseup"] += 1
            settle()

        for step in plan:
            if "click" in step:
                x, y = step["click"]
                click(left + x, top + y, BUTTONS[step["button"]])
            elif "press" in step:
                x, y = driver.execute_script(
                    "const b = [...document.querySelectorAll('.tamrel-client button')]"
                    ".find((e) => e.textContent === arguments[0]).getBoundingClientRect();"
                    " return [Math.round(b.left + b.width / 2), Math.round(b.top + b.height / 2)];", step["press"])
                click(x, y, MouseButton.LEFT)
            elif "key" in step:
                driver.switch_to.active_element.send_keys(KEYS[step["key"]])
                wait_for("document.getElementById('status').textContent.includes('ended')")
            if "frame" in step:
                differ = driver.execute_async_script(
                    "const done = arguments[arguments.length - 1]; (" + compare + ")(arguments[0]).then(done);",
                    step["frame"])
                check(step["name"], differ == 0, f"{differ} pixels differ")
            if "status" in step:
                status = driver.execute_script("return document.getElementById('status').textContent")
                check(step["name"], status == step["status"], status)
        errors = driver.execute_script("return window.pageErrors")
        check("no page error", errors == [], errors)
    finally:
        driver.quit()
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
