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
# Node's npm from Debian, unless a Node of another origin is already there.
command -v npm >/dev/null || "$root/scripts/install-deps.sh" --only npm
cd "$root"
scripts/build-test-targets.sh tamrel-scene tamrel_facts
checks="$root/build/engines"
mkdir -p "$checks"
cp tests/platform/web/engines/*.mjs tests/platform/web/engines/*.py tests/platform/web/engines/*.js \
  tests/platform/web/inputs_seen.js tests/platform/web/engines/package.json "$checks/"
# The system's certificate bundle, which holds any authority the machine adds
# (Debian's Node otherwise trusts only the ones it was built with).
bundle=/etc/ssl/certs/ca-certificates.crt
[ ! -f "$bundle" ] || export npm_config_cafile="$bundle"
(cd "$checks" && npm install --no-package-lock --no-audit --no-fund --loglevel=error >/dev/null)
PATH="/usr/bin:$PATH" tests/platform/web/engines/run_engines.sh build/web build/test/tools/tamrel-scene \
  build/test/tools/tamrel_facts "$checks"
