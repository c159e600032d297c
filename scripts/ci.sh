#!/usr/bin/env bash
# Everything CI checks, run as root on a brand-new Debian 12 (.ci/run makes
# one): the README's test command as a user with sudo, then as root the
# README's run and install commands (the installed library found by a
# project of its own, the installed Python module imported as the README
# says), and then side by side the suite under the sanitizers
# and the library's threads under ThreadSanitizer, the long runs in a bounded
# form, the web page in headless Chromium and the npm package in Node and
# Chromium, and the Debian package (and the Python module by every other
# route), the Windows build, the Windows program
# under Wine and the Windows scene tool against the Linux one. Compiler
# warnings are errors throughout.
set -euo pipefail
source_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ "$(id -u)" -eq 0 ] || { echo "ci: run this as root on a machine made for it" >&2; exit 2; }
export TAMREL_WERROR=1
started=$SECONDS
step() {
  echo "== ci: $* (at $((SECONDS - started)) s)"
}

step "a user with sudo on a machine that has nothing: scripts/test.sh"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sudo >/dev/null
id ci >/dev/null 2>&1 || useradd --create-home ci
echo 'ci ALL=(ALL) NOPASSWD:ALL' > /etc/sudoers.d/ci
root=/home/ci/project
rm -rf "$root"
git clone -q "$source_root" "$root"
chown -R ci: "$root"
runuser -u ci -- env TAMREL_WERROR=1 "$root/scripts/test.sh"

cd "$root"
step "root: scripts/run.sh builds and starts the program"
tests/e2e/start_and_quit.sh scripts/run.sh

step "root: the README's commands for building by hand build and start the program"
tests/docs/readme_blocks.sh README.md "Building by hand" > /tmp/building-by-hand.sh
tests/e2e/start_and_quit.sh bash -e /tmp/building-by-hand.sh
cmake --install build/release --prefix ~/.local >/dev/null
~/.local/bin/tamrel-scene --seed 7 --png /tmp/installed-seven.png
tests/library/consumer.sh ~/.local
# The README's line that imports the installed Python module, with the
# PYTHONPATH it names, and computes a path.
tests/docs/readme_blocks.sh README.md "Tamrel as a library" > /tmp/library-python.sh
grep -q PYTHONPATH /tmp/library-python.sh
python_line="$(cd /tmp && bash -e /tmp/library-python.sh)"
[[ "$python_line" == *"array("* ]]

step "everything the later checks need, installed at once"
scripts/install-deps.sh clang libclang-rt-14-dev libomp-14-dev dpkg-dev file lintian \
  emscripten chromium fonts-liberation python3 python3-pil firefox-esr webkit2gtk-driver python3-selenium nodejs npm \
  g++-mingw-w64-x86-64 wine wine64 fonts-wine >/dev/null

# The checks below share nothing but build/test, which they take turns to
# build (scripts/build-test-targets.sh), and run side by side.
sanitized() {
  scripts/test-sanitized.sh
  echo "-- worlds on many threads, under ThreadSanitizer"
  scripts/test-threads.sh
}

long_runs() {
  scripts/test-long.sh --soak-inputs 1500 --valgrind-inputs 3000 --valgrind-polygons 300 --fuzz-seconds 30
}

web_page() {
  scripts/test-web.sh --screenshot build/web-page.png
  echo "-- the page in Firefox and WebKitGTK"
  scripts/test-engines.sh
  echo "-- the npm package, installed from its tarball, in Node and in Chromium"
  scripts/test-npm.sh
}

package_and_windows() {
  echo "-- the Debian package, as Debian's lintian sees it, installed"
  scripts/package-deb.sh
  lintian --fail-on error,warning build/package/tamrel_*_amd64.deb
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ./build/package/tamrel_*_amd64.deb >/dev/null
  /usr/bin/tamrel-scene --seed 7 --json - > /dev/null
  # The package needs the plotting driver it loads at run time: removing
  # the driver would remove the package.
  dpkg-deb -f build/package/tamrel_*_amd64.deb Depends | grep -q plplot-driver-cairo
  apt-get -s remove plplot-driver-cairo | grep -q '^Remv tamrel\b'
  /usr/bin/tamrel-scene --study 2000 --plot /tmp/package-study.png > /dev/null
  dpkg -L tamrel | grep -q '/usr/share/applications/tamrel.desktop'
  dpkg -L tamrel | grep -q '/usr/share/icons/hicolor/48x48/apps/tamrel.png'
  dpkg -L tamrel | grep -q '/usr/share/man/man1/tamrel-scene.1.gz'
  echo "-- the Python module of the package: a path, then its tests, as installed"
  dpkg-deb -f build/package/tamrel_*_amd64.deb Depends | grep -q python3-numpy
  (cd /tmp && python3 -c "
import tamrel
path, length = tamrel.World([[(0, 0), (10, 0), (10, 10), (0, 10)]]).shortest_path((-5, 5), (15, 5))
assert tamrel.__file__.startswith('/usr/lib/python3/dist-packages/tamrel/'), tamrel.__file__
assert path.tolist() == [[-5, 5], [0, 0], [10, 0], [15, 5]], path")
  (cd /tmp && TAMREL_SCENE=/usr/bin/tamrel-scene PYTHONDONTWRITEBYTECODE=1 \
    python3 -m pytest -q -p no:cacheprovider "$root/tests/python")
  echo "-- the Python module by cmake --install, pip into a venv and a user's site, and a wheel"
  scripts/test-python-routes.sh
  echo "-- the Windows build"
  scripts/build-windows.sh
  echo "-- the Windows program under Wine"
  scripts/check-windows-wine.sh
  echo "-- tamrel-scene.exe against tamrel-scene"
  scripts/check-windows-scene.sh
}

source scripts/together.sh
step "side by side: the sanitized suite, the long runs, the web page, the package and the Windows build"
together sanitized long_runs web_page package_and_windows

step "done"
