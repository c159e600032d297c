#!/usr/bin/env bash
# The web page in Firefox and in WebKitGTK (Safari's engine), beside the
# Chromium tests of scripts/test-web.sh: builds the page and tamrel-scene,
# installs what is missing (Debian's firefox-esr, webkit2gtk-driver,
# python3-selenium, Node's npm, and puppeteer-core from the npm registry
# into build/engines), then runs tests/platform/web/engines/run_engines.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build-web.sh"
"$root/scripts/install-deps.sh" firefox-esr webkit2gtk-driver python3-selenium xvfb xauth
cd "$root"
scripts/build-test-targets.sh tamrel-scene tamrel_facts
checks="$root/build/engines"
scripts/npm-install.sh tests/platform/web/engines/package.json "$checks"
cp tests/platform/web/engines/*.mjs tests/platform/web/engines/*.py tests/platform/web/engines/*.js \
  tests/platform/web/inputs_seen.js "$checks/"
PATH="/usr/bin:$PATH" tests/platform/web/engines/run_engines.sh build/web build/test/tools/tamrel-scene \
  build/test/tools/tamrel_facts "$checks"
