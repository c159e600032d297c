#!/usr/bin/env bash
# The Python module installed by each route a user takes, each into a
# temporary place of its own, and the Python tests run against what it
# installed: `cmake --install` of a build, `pip install .` into a venv made
# with --system-site-packages, `pip install --user .` into a user's site, and
# a wheel from `pip wheel .` installed into another venv. (The .deb's route
# is CI's.) The pip routes share one CMake build tree (setup.py's, in
# build/temp.*), so only the first builds; `cmake --install` installs the
# test preset's build (build/test), whose tamrel-scene the tests compare with.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/test"
python=/usr/bin/python3
# CI runs this as root, which pip warns of: each install here is a throwaway.
export PIP_ROOT_USER_ACTION=ignore
"$root/scripts/install-deps.sh" python3-setuptools python3-wheel python3-venv python3-pip
"$root/scripts/build-test-targets.sh" tamrel_python tamrel-scene
scene="$build/tools/tamrel-scene"
places="$(mktemp -d)"
trap 'rm -rf "$places"' EXIT

# The tests of each route, from a folder of their own, so that nothing of the
# source tree stands on the path; each checks first where tamrel came from.
run_tests() {
  local name="$1" expected="$2"
  shift 2
  echo "-- $name"
  (cd "$places" && env "$@" TAMREL_SCENE="$scene" PYTHONDONTWRITEBYTECODE=1 \
    python3 -c "import sys, tamrel; sys.exit(0 if tamrel.__file__.startswith('$expected') else 'tamrel from ' + tamrel.__file__)" &&
    env "$@" TAMREL_SCENE="$scene" PYTHONDONTWRITEBYTECODE=1 python3 -m pytest -q -p no:cacheprovider "$root/tests/python")
}
pip_quietly() {
  "$@" --no-build-isolation --no-index --quiet --disable-pip-version-check
}

cmake --install "$build" --component python --prefix "$places/prefix" >/dev/null
run_tests "cmake --install" "$places/prefix/" PATH="/usr/bin:$PATH" \
  PYTHONPATH="$places/prefix/lib/python3/dist-packages"

"$python" -m venv --system-site-packages "$places/venv"
(cd "$root" && pip_quietly "$places/venv/bin/pip" install .)
run_tests "pip install . into a venv" "$places/venv/" PATH="$places/venv/bin:$PATH"

(cd "$root" && PYTHONUSERBASE="$places/user" pip_quietly "$python" -m pip install --user --break-system-packages .)
run_tests "pip install --user ." "$places/user/" PATH="/usr/bin:$PATH" PYTHONUSERBASE="$places/user"

(cd "$root" && pip_quietly "$python" -m pip wheel --no-deps --wheel-dir "$places/wheels" .)
"$python" -m venv --system-site-packages "$places/elsewhere"
pip_quietly "$places/elsewhere/bin/pip" install "$places"/wheels/tamrel-*.whl
run_tests "a wheel from pip wheel ., installed elsewhere" "$places/elsewhere/" PATH="$places/elsewhere/bin:$PATH"
