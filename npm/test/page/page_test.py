"""The installed npm package in pages of headless Chromium, served over HTTP
from the folder the tarball was installed in, each importing
node_modules/tamrel/tamrel.js as an ES module, which fetches its
WebAssembly from beside itself: index.html, whose paths are held to answers
worked out by hand and a refusal to its error, and the installed README's
example for a page, which must show what the README says it shows; then
each bundled page named (a folder under FOLDER holding an index.html, which
a bundler made of the README's page), which must show the same.

usage: page_test.py FOLDER [BUNDLED_PAGE_FOLDER...]
"""

import functools
import http.server
import math
import os
import re
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "platform", "web"))
import cdp  # noqa: E402


def check(condition, what):
    if not condition:
        raise SystemExit(f"page test: {what}")


# What a page shows, once it shows anything.
SHOWN = "document.body && document.body.textContent.trim()"


def page_result(browser, url, expression):
    """What the expression comes to in the page once it is true, and the
    page's errors."""
    page = browser.new_page()
    page.open(url)
    try:
        page.wait_for(expression)
    except cdp.BrowserError as error:
        raise SystemExit(f"page test: {url}: {error}; the page's errors: {page.errors()}")
    return page.evaluate(expression), page.errors()


def main():
    folder = sys.argv[1]
    bundled = sys.argv[2:]

    class Files(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".js": "text/javascript"}

        def log_message(self, *_):
            pass

    with open(os.path.join(folder, "node_modules", "tamrel", "README.md")) as text:
        readme = text.read()
    example, shown = re.search(r"^## In a page\n.*?```html\n(.*?)```\n\nThe page shows `([^`]*)`",
                               readme, re.S | re.M).groups()
    with open(os.path.join(folder, "readme-example.html"), "w") as out:
        out.write(example)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Files, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f"http://127.0.0.1:{server.server_address[1]}"
    try:
        with cdp.Browser() as browser:
            answer, errors = page_result(browser, f"{origin}/index.html", "window.answer")
            readme_shows, readme_errors = page_result(browser, f"{origin}/readme-example.html", SHOWN)
            bundled_shows = {name: page_result(browser, f"{origin}/{name}/index.html", SHOWN) for name in bundled}
    finally:
        server.shutdown()

    check(not readme_errors, f"the README's page reported errors: {readme_errors}")
    check(readme_shows == shown, f"the README's page shows {readme_shows!r}, not {shown!r}")
    for name, (shows, page_errors) in bundled_shows.items():
        check(not page_errors, f"the page {name} reported errors: {page_errors}")
        check(shows == shown, f"the page {name} shows {shows!r}, not {shown!r}")

    check("failed" not in answer, f"the page failed: {answer.get('failed')}")
    check(not errors, f"the page reported errors: {errors}")
    square = answer["square"]
    middle = square["geometry"]["coordinates"][1:3]
    check(middle in ([[0, 0], [10, 0]], [[0, 10], [10, 10]]), f"round the square by {middle}")
    check(square["properties"]["length"] == math.sqrt(50) + 10 + math.sqrt(50),
          f"the square's path is {square['properties']['length']} long")
    turf = answer["turf"]
    check(turf["geometry"] == {"type": "LineString", "coordinates": [[-5, -6], [0, -7], [5, -7], [9, -6]]},
          f"round Turf's example by {turf['geometry']}")
    check(turf["properties"]["length"] == math.sqrt(26) + 5 + math.sqrt(17),
          f"Turf's example is {turf['properties']['length']} long")
    refusal = answer["refusal"]
    check(refusal and refusal["name"] == "RangeError" and refusal["obstacle"] == 0
          and refusal["message"].startswith("obstacle 0: "), f"the refusal was {refusal}")
    print("page test: the installed package runs in Chromium as an ES module, exact, refusing by name;"
          " the README's page shows what the README says" + "".join(f", and so does {name}" for name in bundled))


if __name__ == "__main__":
    main()
