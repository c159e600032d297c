"""A headless Chromium driven over the DevTools protocol, through the pipe
that --remote-debugging-pipe opens (file descriptors 3 and 4): no websocket,
no package beyond Python's own."""

import base64
import collections
import json
import os
import select
import shutil
import subprocess
import tempfile

# The longest any wait here lasts before it fails, saying what it waited for:
# a bound that turns a hang into a failure, far beyond what a busy machine
# takes, never what a passing check relies on.
WAIT_SECONDS = 180

# The page's own count of the inputs that reach it (inputs_seen.js).
INPUTS_SEEN = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "inputs_seen.js")).read()

# The DOM event each dispatched input becomes, by the DevTools method and
# the input's type; moves are not counted (browsers merge them).
INPUT_EVENTS = {
    ("Input.dispatchMouseEvent", "mousePressed"): "mousedown",
    ("Input.dispatchMouseEvent", "mouseReleased"): "mouseup",
    ("Input.dispatchMouseEvent", "mouseWheel"): "wheel",
    ("Input.dispatchKeyEvent", "keyDown"): "keydown",
    ("Input.dispatchKeyEvent", "rawKeyDown"): "keydown",
    ("Input.dispatchKeyEvent", "keyUp"): "keyup",
    ("Input.dispatchTouchEvent", "touchStart"): "touchstart",
    ("Input.dispatchTouchEvent", "touchEnd"): "touchend",
    ("Input.dispatchTouchEvent", "touchCancel"): "touchcancel",
}


class BrowserError(RuntimeError):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("chromium is not installed")


class Browser:
    """One browser with a fresh profile; pages are its tabs."""

    def __init__(self, chromium=None, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="tamrel-chromium-")
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()
        flags = [
            "--headless", "--disable-gpu", "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-extensions", "--force-device-scale-factor=1", "--window-size=1000,800",
            f"--user-data-dir={self.profile}", "--remote-debugging-pipe", *extra_flags, "about:blank",
        ]
        # Chromium's sandbox cannot start for root; as any other user it stays on.
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")

        def give_pipes():
            # Copied out of the way first, in case either end already is 3 or 4.
            reading, writing = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        with open(os.path.join(self.profile, "stderr"), "wb") as log:
            self.process = subprocess.Popen(
                [chromium or find_chromium(), *flags], pass_fds=(3, 4),
                preexec_fn=give_pipes, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def close(self):
        try:
            self.call("Browser.close")
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def _read_message(self):
        while b"\0" not in self.buffer:
            # Longer than any wait in the page, which says what it waited for.
            ready, _, _ = select.select([self.from_browser], [], [], 2 * WAIT_SECONDS)
            if not ready:
                raise BrowserError(f"the browser said nothing for {2 * WAIT_SECONDS} s: " + self.stderr_tail())
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("the browser closed its pipe: " + self.stderr_tail())
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def stderr_tail(self):
        try:
            with open(os.path.join(self.profile, "stderr"), "rb") as log:
                return log.read()[-2000:].decode(errors="replace")
        except OSError:
            return ""

    def call(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read_message()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def call_all(self, calls, session=None):
        """Sends every (method, params) at once and then waits for all their
        replies: one wait for the lot instead of a round trip each. Replies
        come in the order the calls were sent; the first error is raised."""
        first = self.next_id + 1
        messages = []
        for method, params in calls:
            self.next_id += 1
            message = {"id": self.next_id, "method": method, "params": params}
            if session:
                message["sessionId"] = session
            messages.append(json.dumps(message).encode() + b"\0")
        os.write(self.to_browser, b"".join(messages))
        waiting = set(range(first, self.next_id + 1))
        problem = None
        while waiting:
            reply = self._read_message()
            if reply.get("id") in waiting:
                waiting.discard(reply["id"])
                if "error" in reply and problem is None:
                    problem = f"{calls[reply['id'] - first][0]}: {reply['error'].get('message')}"
            elif "method" in reply:
                self.events.append(reply)
        if problem:
            raise BrowserError(problem)

    def wait_event(self, method, since, session=None, where=lambda params: True):
        """The first event of that method (of that session, if given, and
        whose parameters pass `where`) among those that came from the
        since-th on, read from the browser until it comes."""
        def found():
            return next((event for event in self.events[since:] if event["method"] == method
                         and (session is None or event.get("sessionId") == session)
                         and where(event.get("params", {}))), None)
        while found() is None:
            reply = self._read_message()
            if "method" in reply:
                self.events.append(reply)
        return found()

    def new_page(self):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, session)


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        # The inputs sent to the page's document, by the event each becomes.
        self.sent = collections.Counter()
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.before_scripts(INPUTS_SEEN)

    def count_input(self, method, params):
        event = INPUT_EVENTS.get((method, (params or {}).get("type")))
        if event:
            self.sent[event] += 1

    def call(self, method, params=None):
        self.count_input(method, params)
        return self.browser.call(method, params, self.session)

    def errors(self):
        """Uncaught exceptions and console errors of this page so far."""
        found = []
        for event in self.browser.events:
            if event.get("sessionId") != self.session:
                continue
            if event["method"] == "Runtime.exceptionThrown":
                found.append(event["params"]["exceptionDetails"].get("exception", {}).get("description")
                             or event["params"]["exceptionDetails"].get("text"))
            elif event["method"] == "Runtime.consoleAPICalled" and event["params"]["type"] == "error":
                found.append(" ".join(str(a.get("value", a.get("description"))) for a in event["params"]["args"]))
        return found

    def before_scripts(self, source):
        self.call("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def open(self, url):
        """Navigates to the address and waits for the new document's load."""
        since = len(self.browser.events)
        self.call("Page.navigate", {"url": url})
        self.browser.wait_event("Page.loadEventFired", since, self.session)
        self.sent.clear()

    def evaluate(self, expression, awaiting=False):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": awaiting})
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails'].get('exception', {}).get('description')}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds=WAIT_SECONDS):
        """Waits until the expression is true in the page, looked at now and
        then at each of the browser's frames."""
        held = self.evaluate(
            f"new Promise((resolve, reject) => {{ const limit = performance.now() + {seconds * 1000};"
            f" const look = () => {{ try {{ if ({expression}) resolve(true);"
            " else if (performance.now() > limit) resolve(false); else requestAnimationFrame(look); }"
            " catch (error) { reject(error); } }; look(); })", awaiting=True)
        if not held:
            raise BrowserError(f"waited {seconds} s for: {expression}")

    def inputs_arrived(self, seconds=WAIT_SECONDS):
        """Waits until the page has seen every input sent to it so far."""
        lacking = self.evaluate(f"inputsSeen.reach({json.dumps(dict(self.sent))}, {seconds})", awaiting=True)
        if lacking:
            raise BrowserError(lacking)

    def call_all(self, calls):
        for method, params in calls:
            self.count_input(method, params)
        self.browser.call_all(calls, self.session)

    @staticmethod
    def mouse_event(kind, x, y, button="none", **extra):
        return ("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": button, **extra})

    @staticmethod
    def key_events(key, code, virtual_key, text=None):
        """A key's press and release; text is what it types, if anything."""
        down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": virtual_key}
        if text is not None:
            down["text"] = text
        return [("Input.dispatchKeyEvent", down),
                ("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                            "windowsVirtualKeyCode": virtual_key})]

    def mouse(self, kind, x, y, button="none", **extra):
        self.call(*self.mouse_event(kind, x, y, button, **extra))

    def click(self, x, y, button="left"):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, button, clickCount=1)
        self.mouse("mouseReleased", x, y, button, clickCount=1)

    def key(self, key, code, virtual_key, text=None):
        """Presses and releases a key; text is what it types, if anything."""
        for call in self.key_events(key, code, virtual_key, text):
            self.call(*call)

    def screenshot(self, path, selector="body"):
        """A PNG of the part of the page that the element takes."""
        box = self.evaluate(f"(() => {{ const b = document.querySelector({selector!r}).getBoundingClientRect();"
                            " return {x: b.left, y: b.top, width: b.width, height: b.height}; })()")
        data = self.call("Page.captureScreenshot", {"format": "png", "clip": {**box, "scale": 1}})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
