#!/usr/bin/env bash
# tamrel-scene on large worlds (installing what is missing): worlds of 1,280
# and 5,000 polygons from bench/world_maker, each written as JSON with
# --threads 1 and with every core, RUNS times each (3 unless given), the two
# in turn. Prints the median time of the whole command and the peak resident
# size, the speed-up of every core over one, and how the time grows from
# 1,280 to 5,000 polygons. Then a study of 100,000 program worlds on one
# worker and on every core, timed the same way.
#   bench-scene.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-3}"
"$root/scripts/install-deps.sh" time
build="$root/build/bench"
(cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench --target tamrel-scene tamrel_world_maker)
scene="$build/tools/tamrel-scene"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cores="$(nproc)"

# median FILE: the middle of the numbers in the file's first column.
median() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "tamrel-scene --world W --json FILE on $cores cores, $runs runs each, medians"
printf '%-9s %-10s %10s %12s\n' polygons threads seconds "peak MB"
declare -A seconds
for polygons in 1280 5000; do
  "$build/bench/tamrel_world_maker" "$polygons" 7 > "$folder/world.json"
  for run in $(seq 1 "$runs"); do
    for threads in 1 "$cores"; do
      started="$EPOCHREALTIME"
      /usr/bin/time -f "%M" -o "$folder/peak" \
        "$scene" --world "$folder/world.json" --json "$folder/scene.json" --threads "$threads" --quiet
      ended="$EPOCHREALTIME"
      read -r kilobytes < "$folder/peak"
      awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.3f\n", b - a }' >> "$folder/wall-$polygons-$threads"
      echo "$kilobytes" >> "$folder/peak-$polygons-$threads"
    done
  done
  for threads in 1 "$cores"; do
    seconds[$polygons-$threads]="$(median "$folder/wall-$polygons-$threads")"
    peak="$(median "$folder/peak-$polygons-$threads")"
    printf '%-9s %-10s %10s %12s\n' "$polygons" "$threads" "${seconds[$polygons-$threads]}" "$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')"
  done
done
for polygons in 1280 5000; do
  awk -v p="$polygons" -v one="${seconds[$polygons-1]}" -v all="${seconds[$polygons-$cores]}" \
    'BEGIN { printf "speed-up at %s polygons: %.1fx\n", p, one / all }'
done
for threads in 1 "$cores"; do
  awk -v t="$threads" -v small="${seconds[1280-$threads]}" -v large="${seconds[5000-$threads]}" \
    'BEGIN { printf "growth from 1,280 to 5,000 polygons, %s threads: time ~ polygons^%.2f\n", t, log(large / small) / log(5000 / 1280) }'
done

# A study: 100,000 program worlds on one worker and on one a core.
for run in $(seq 1 "$runs"); do
  for threads in 1 "$cores"; do
    started="$EPOCHREALTIME"
    "$scene" --study 100000 --threads "$threads" --quiet > "$folder/study-$threads.txt"
    ended="$EPOCHREALTIME"
    awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.3f\n", b - a }' >> "$folder/wall-study-$threads"
  done
done
one="$(median "$folder/wall-study-1")"
all="$(median "$folder/wall-study-$cores")"
echo "a study of 100,000 program worlds: $one s on one worker, $all s on $cores, the whole command"
awk -v one="$one" -v all="$all" 'BEGIN { printf "speed-up of the study: %.1fx\n", one / all }'
