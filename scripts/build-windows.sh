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
werror=OFF
if [ "${TAMREL_WERROR:-0}" = 1 ]; then
  werror=ON
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTAMREL_WARNINGS_AS_ERRORS="$werror" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G ZIP >/dev/null)
ls "$build"/*.zip
