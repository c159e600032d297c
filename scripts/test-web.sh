#!/usr/bin/env bash
# The web page in a real browser: builds the page (scripts/build-web.sh) and
# tamrel-scene, installing what is missing (Emscripten, Debian's Chromium,
# Python's imaging library), runs the unit tests of the page's modules
# (tests/web, with node --test), then tests/platform/web/browser_test.py and
# explore_test.py (the Explore panel) and learner_test.py (the page for
# learners) in headless Chromium, and layout_test.py (the page's layout, on
# each device it is about), and checks that
# scripts/run-web.sh serves the page at the address it prints; then holds the
# page as served to Lighthouse and axe-core (tests/platform/web/checkers, npm
# packages installed into build/page-checkers). The browser
# test's options pass through: --soak-inputs N (default 20000), --screenshot
# FILE.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build-web.sh"
"$root/scripts/install-deps.sh" chromium fonts-liberation python3 python3-pil
cd "$root"
scripts/build-test-targets.sh tamrel-scene tamrel_facts
# The page's pure modules, with Node's own test runner.
node --test tests/web/*.test.mjs
# Debian's Python, which has the imaging library, whatever python3 is first
# on the PATH.
/usr/bin/python3 tests/platform/web/browser_test.py build/web build/test/tools/tamrel-scene "$@"
/usr/bin/python3 tests/platform/web/explore_test.py build/web build/test/tools/tamrel-scene
/usr/bin/python3 tests/platform/web/learner_test.py build/web build/test/tools/tamrel-scene
/usr/bin/python3 tests/platform/web/layout_test.py build/web build/test/tools/tamrel-scene
tests/platform/web/run_web_check.sh
checkers="$root/build/page-checkers"
scripts/npm-install.sh tests/platform/web/checkers/package.json "$checkers"
cp tests/platform/web/checkers/page_checks.mjs "$checkers/"
tests/platform/web/checkers/run_checkers.sh build/web "$checkers"
