#!/usr/bin/env bash
# The npm package's speed and size: worlds of 320 polygons from
# bench/world_maker, each built by the installed package in Node
# (bench/npm_bench.mjs: the world made from its arrays, then asked) and by
# tamrel-scene --world FILE --threads 1 (the whole native command), RUNS
# times each (10 unless given), medians; then the package's files, gzipped.
# Builds the package and the bench preset's tools, installing what is
# missing.
#   bench-npm.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-10}"
"$root/scripts/build-npm.sh" >/dev/null
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench --target tamrel-scene tamrel_world_maker >/dev/null
build="$root/build/bench"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
(cd "$folder" && npm init -y >/dev/null &&
  npm install --no-audit --no-fund --loglevel=error "$root"/build/npm/tamrel-*.tgz >/dev/null)
cp bench/npm_bench.mjs "$folder/"

# median FILE: the middle of the numbers in the file's first column.
median() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "320 polygons, $runs runs each, medians; times in ms"
printf '%-5s %6s %13s %8s %6s %13s %7s %12s %7s %7s\n' seed nodes tamrel-scene package ratio "corner query" builds \
  "other query" builds "held MB"
for seed in 1 2 3; do
  "$build/bench/tamrel_world_maker" 320 "$seed" > "$folder/world.json"
  nodes="$("$build/tools/tamrel-scene" --world "$folder/world.json" --threads 1 --quiet |
    sed -E 's/.* ([0-9]+) nodes.*/\1/')"
  rm -f "$folder/native"
  for run in $(seq 1 "$runs"); do
    started="$EPOCHREALTIME"
    "$build/tools/tamrel-scene" --world "$folder/world.json" --threads 1 --quiet >/dev/null
    ended="$EPOCHREALTIME"
    awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }' >> "$folder/native"
  done
  native="$(median "$folder/native")"
  read -r made corners query held < <(cd "$folder" && node npm_bench.mjs world.json "$runs")
  awk -v seed="$seed" -v nodes="$nodes" -v native="$native" -v build="$made" -v corners="$corners" \
    -v query="$query" -v held="$held" 'BEGIN {
      printf "%-5s %6d %13.1f %8.1f %6.2f %13.2f %7.0f %12.2f %7.0f %7.2f\n", seed, nodes, native, build,
        build / native, corners, build / corners, query, build / query, held / 1e6 }'
done
echo "ratio: the package's build over tamrel-scene's whole command; builds: how many queries a build takes"
package="$root/build/npm/npm/package"
echo "the package's files (bytes, and gzip -9):"
for file in tamrel-engine.wasm tamrel-engine.js tamrel-api.js tamrel-obstacles.js tamrel.js tamrel-node.js \
  tamrel.cjs tamrel.d.ts tamrel.d.cts; do
  printf '  %-18s %8d %8d\n' "$file" "$(stat -c %s "$package/$file")" "$(gzip -9c "$package/$file" | wc -c)"
done
tarball="$(ls "$root"/build/npm/tamrel-*.tgz)"
printf '  %-18s %8d\n' "$(basename "$tarball")" "$(stat -c %s "$tarball")"
