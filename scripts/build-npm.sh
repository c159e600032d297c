#!/usr/bin/env bash
# Builds the npm package with Debian's Emscripten (installing what is
# missing) and packs it with npm pack: build/npm/tamrel-VERSION.tgz, which
# `npm install` takes. The package's folder, unpacked, is
# build/npm/npm/package.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" --only emscripten cmake ninja-build librsvg2-bin nlohmann-json3-dev libboost-dev
# Node's npm from Debian, unless a Node of another origin is already there.
command -v npm >/dev/null || "$root/scripts/install-deps.sh" --only npm
# Emscripten's optimiser loads its node modules from Debian's folder, which a
# node of another origin does not look in.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cd "$root"
cmake --preset npm >/dev/null
cmake --build --preset npm
rm -f build/npm/tamrel-*.tgz
tarball="$(cd build/npm/npm/package && npm pack --pack-destination "$root/build/npm" --loglevel=error)"
echo "The package: $root/build/npm/$tarball"
