#!/usr/bin/env bash
# Builds Tamrel for a web page with Debian's Emscripten (installing what is
# missing) and writes the page to build/web/: index.html, its style, its
# scripts (the modules of web/page bundled into one classic script with
# esbuild from the npm registry, so that the page also opens from the file
# system), tamrel.js and tamrel.wasm, the program, and tamrel-wasm.js, the
# same WebAssembly for a page opened from the file system. The program runs
# once under Node to lay the page out (web/make_page.mjs). Any static web
# server serves the folder, and index.html also opens from the file system.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" --only emscripten cmake ninja-build librsvg2-bin nlohmann-json3-dev libboost-dev
# Emscripten's optimiser loads its node modules from Debian's folder, which a
# node of another origin does not look in.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cd "$root"
cmake --preset wasm >/dev/null
cmake --build --preset wasm
tools="$root/build/web-tools"
scripts/npm-install.sh web/package.json "$tools"
page="$root/build/web"
rm -rf "$page.new"
mkdir -p "$page.new"
"$tools/node_modules/.bin/esbuild" web/page/main.mjs --bundle --format=iife --log-level=warning \
  --outfile="$page.new/tamrel-page.js"
node web/make_page.mjs build/wasm/web "$page.new"
# The program's icon is the page's.
cp build/wasm/app/program_icon.png "$page.new/tamrel.png"
rm -rf "$page"
mv "$page.new" "$page"
echo "The page: $page/index.html"
