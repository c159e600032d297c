#!/usr/bin/env bash
# The npm package as its users meet it: builds and packs it
# (scripts/build-npm.sh), installs the tarball in an empty folder, and there
# runs npm/test's checks with Node's own test runner (against tamrel-scene and
# the C++ face's answers, tamrel_face_answers), type-checks typed examples
# with TypeScript's tsc, beside Turf and @types/geojson, bundles a page with
# webpack, Vite, esbuild and Rollup, and loads the package and those pages in
# headless Chromium. The tools are npm/test/bundlers' locked tree, installed
# into build/npm-users. Installs what is missing (Emscripten, Node's npm,
# Chromium).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build-npm.sh"
"$root/scripts/install-deps.sh" chromium python3
cd "$root"
scripts/build-test-targets.sh tamrel-scene tamrel_face_answers
tools="$root/build/npm-users"
scripts/npm-install.sh npm/test/bundlers/package.json "$tools"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
(
  cd "$folder"
  npm init -y >/dev/null
  npm install --no-audit --no-fund --loglevel=error "$root"/build/npm/tamrel-*.tgz >/dev/null
  # The tools beside the package, as a project that installed both has them.
  for tool in "$tools"/node_modules/* "$tools"/node_modules/.bin; do
    ln -s "$tool" node_modules/
  done
)
cp npm/test/*.mjs npm/test/*.cjs npm/test/typed/* npm/test/bundlers/*.mjs npm/test/page/index.html "$folder/"
echo "-- the installed package from Node"
(cd "$folder" && TAMREL_SCENE="$root/build/test/tools/tamrel-scene" \
  TAMREL_FACE_ANSWERS="$root/build/test/npm/tamrel_face_answers" node --test ./*.test.mjs ./*.test.cjs)
echo "-- typed examples, with tsc"
(cd "$folder" && ./node_modules/.bin/tsc --noEmit -p tsconfig.json)
echo "-- a page bundled by webpack, Vite, esbuild and Rollup"
(cd "$folder" && node bundle_pages.mjs)
echo "-- the installed package, and the bundled pages, in headless Chromium"
/usr/bin/python3 npm/test/page/page_test.py "$folder" pages/webpack pages/vite pages/esbuild pages/rollup
