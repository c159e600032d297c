#!/usr/bin/env bash
# The npm package as its users meet it: builds and packs it
# (scripts/build-npm.sh), installs the tarball in an empty folder, and there
# runs npm/test's checks with Node's own test runner (against tamrel-scene and
# the C++ face's answers, tamrel_face_answers), type-checks a typed example
# with TypeScript's tsc (npm's typescript, installed there as a
# devDependency), and loads the package in a page of headless Chromium.
# Installs what is missing (Emscripten, Node's npm, Chromium).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build-npm.sh"
"$root/scripts/install-deps.sh" chromium python3
cd "$root"
scripts/build-test-targets.sh tamrel-scene tamrel_face_answers
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
# The system's certificate bundle, which holds any authority the machine adds
# (Debian's Node otherwise trusts only the ones it was built with).
bundle=/etc/ssl/certs/ca-certificates.crt
[ ! -f "$bundle" ] || export npm_config_cafile="$bundle"
quiet=(--no-audit --no-fund --loglevel=error)
(
  cd "$folder"
  npm init -y >/dev/null
  npm install "${quiet[@]}" "$root"/build/npm/tamrel-*.tgz >/dev/null
  npm install "${quiet[@]}" --save-dev typescript@5.9.3 >/dev/null
)
cp npm/test/*.mjs npm/test/*.cjs npm/test/typed/* npm/test/page/index.html "$folder/"
echo "-- the installed package from Node"
(cd "$folder" && TAMREL_SCENE="$root/build/test/tools/tamrel-scene" \
  TAMREL_FACE_ANSWERS="$root/build/test/npm/tamrel_face_answers" node --test ./*.test.mjs ./*.test.cjs)
echo "-- a typed example, with tsc"
(cd "$folder" && ./node_modules/.bin/tsc --noEmit -p tsconfig.json)
echo "-- the installed package in a page of headless Chromium"
/usr/bin/python3 npm/test/page/page_test.py "$folder"
