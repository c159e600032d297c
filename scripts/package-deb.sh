#!/usr/bin/env bash
# Builds Tamrel in Release (installing what is missing) and makes a .deb with
# CPack; its dependencies are found by dpkg-shlibdeps. Install it with
#   sudo apt install ./build/package/tamrel_*_amd64.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# dpkg-shlibdeps (dpkg-dev) finds the libraries the programs need; CPack
# asks `file` which files are programs; help2man makes tamrel-scene's manual
# page from its --help.
"$root/scripts/install-deps.sh" dpkg-dev file help2man
build="${TAMREL_BUILD_DIR:-$root/build/package}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target tamrel tamrel-scene tamrel_documents
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/*.deb
