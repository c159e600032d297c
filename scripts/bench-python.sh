#!/usr/bin/env bash
# The Python module on a world of 1,280 polygons from bench/world_maker
# (installing what is missing): its memory once built, its build against
# tamrel-scene --world W --threads 1 (whole processes in turn, RUNS of each,
# 5 unless given), one query against the build, and shortest_paths of 10,000
# pairs on one core and on every core.
#   bench-python.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-5}"
"$root/scripts/install-deps.sh"
build="$root/build/bench"
(cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench --target tamrel-scene tamrel_world_maker tamrel_python)
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
"$build/bench/tamrel_world_maker" 1280 7 > "$folder/world.json"
PYTHONPATH="$build/python" /usr/bin/python3 "$root/bench/python_bench.py" "$folder/world.json" "$build/tools/tamrel-scene" "$runs"
