#!/usr/bin/env bash
# Cross-compiles tamrel.exe for 64-bit Windows with mingw-w64 (installing it
# when missing), linked statically so that it runs on a bare Windows, and packs
# it into a .zip. The program is build/windows/app/tamrel.exe.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" g++-mingw-w64-x86-64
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
