#!/usr/bin/env bash
# Cross-compiles tamrel.exe and tamrel-scene.exe for 64-bit Windows with
# mingw-w64 (installing what is missing), linked statically so that they run
# on a bare Windows, and packs them into a .zip. The programs are
# build/windows/app/tamrel.exe and build/windows/tools/tamrel-scene.exe; the
# scene tool compiles the same header-only nlohmann-json and stb as Linux.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" g++-mingw-w64-x86-64 nlohmann-json3-dev libstb-dev
build="$root/build/windows"
cd "$root"
cmake --preset windows >/dev/null
cmake --build --preset windows
(cd "$build" && cpack -G ZIP >/dev/null)
ls "$build"/*.zip
