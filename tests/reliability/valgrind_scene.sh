#!/usr/bin/env bash
# tamrel-scene on a large world under valgrind memcheck: no memory errors and
# nothing definitely or indirectly lost.
#   valgrind_scene.sh WORLD_MAKER TAMREL_SCENE [POLYGONS]
set -euo pipefail
maker="$1"
scene="$2"
polygons="${3:-300}"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
"$maker" "$polygons" 7 > "$folder/world.json"
"$(dirname "${BASH_SOURCE[0]}")/memcheck.sh" "$scene" --world "$folder/world.json" --size 2048x2048 --png "$folder/out.png" --json "$folder/out.json"
[ -s "$folder/out.png" ] && [ -s "$folder/out.json" ]
echo "valgrind scene: $polygons polygons, clean"
