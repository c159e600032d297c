#!/usr/bin/env bash
# Builds Tamrel in Release (installing what is missing) and makes a .deb with
# CPack; its dependencies are found by dpkg-shlibdeps, beside the plotting
# driver that tamrel-scene loads at run time. Install it with
#   sudo apt install ./build/package/tamrel_*_amd64.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# dpkg-shlibdeps (dpkg-dev) finds the libraries the programs need; CPack
# asks `file` which files are programs.
"$root/scripts/install-deps.sh" dpkg-dev file
build="$root/build/package"
cd "$root"
cmake --preset package >/dev/null
cmake --build --preset package
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/*.deb
