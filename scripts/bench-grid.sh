#!/usr/bin/env bash
# The Python module on real maps (bench/grid_bench.py): a 512 x 512 map of
# rooms and corridors and a 400 x 400 random map, both from
# bench/grid_maps.py (seed 1), and the world maker's 320 polygons (seed 1);
# RUNS builds of each (3 unless given). Given a COMMIT too, the same again
# with that commit's module, built in a scratch worktree, for the figures side
# by side (what it cannot run, it skips). Installs what is missing.
#   bench-grid.sh [RUNS [COMMIT]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-3}"
against="${2:-}"
"$root/scripts/install-deps.sh"
folder="$(mktemp -d)"
other="$folder/other"
cleanup() {
  if [ -d "$other" ]; then
    git -C "$root" worktree remove --force "$other"
  fi
  rm -rf "$folder"
}
trap cleanup EXIT
(cd "$root" && cmake --preset bench >/dev/null &&
  cmake --build --preset bench -j 6 --target tamrel_world_maker tamrel_python >/dev/null)
python3 "$root/bench/grid_maps.py" rooms 512 512 1 > "$folder/rooms.map"
python3 "$root/bench/grid_maps.py" random 400 400 1 > "$folder/random.map"
"$root/build/bench/bench/tamrel_world_maker" 320 1 > "$folder/world.json"
echo "== this tree"
PYTHONPATH="$root/build/bench/python" /usr/bin/python3 "$root/bench/grid_bench.py" \
  "$folder/rooms.map" "$folder/random.map" "$folder/world.json" "$runs"
if [ -n "$against" ]; then
  git -C "$root" worktree add --detach "$other" "$against" >/dev/null 2>&1
  (cd "$other" && cmake --preset bench >/dev/null && cmake --build --preset bench -j 6 --target tamrel_python >/dev/null)
  echo "== $against"
  PYTHONPATH="$other/build/bench/python" /usr/bin/python3 "$root/bench/grid_bench.py" \
    "$folder/rooms.map" "$folder/random.map" "$folder/world.json" "$runs"
fi
