#!/usr/bin/env bash
# The figures of tamrel-scene's study summary, each held to a figure worked
# out here from the study's own rows (--csv), not by the tool's code: the
# outcomes' counts and shares, the failed walks and the goals that no route
# reaches among them, the arrivals, the medians of even counts (the mean of
# the middle two), the 90th percentile by nearest rank, the maximum and the
# means of the hops.
#   scene_study.sh TAMREL_SCENE
set -uo pipefail
scene="$(realpath "$1")"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/scene_checks.sh"
cd "$folder" || exit 1

# The rows' fields that the summary is made of, one world a line:
# outcome|goal reachable|ratio|greedy hops|shortest hops. The start and the
# goal are the only quoted fields (a point holds a comma).
summary_fields() {
  tr -d '\r' <"$1" | tail -n +2 | sed -E 's/"[^"]*","[^"]*"/start,goal/' \
    | awk -F, '{ print $7 "|" $8 "|" $11 "|" $12 "|" $13 }'
}

# median: the middle value of sorted numbers, or the mean of the middle two.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

mean() {
  awk '{ s += $1 } END { printf "%.2f", s / NR }'
}

# The summary's lines for the rows of CSV, words between figures as the
# summary writes them, each run of spaces one space.
expected_summary() {
  local fields outcome count worlds arrivals
  fields="$(summary_fields "$1")"
  worlds="$(printf '%s\n' "$fields" | grep -c .)"
  for outcome in "reached the goal" "nowhere to go" "would walk back"; do
    count="$(printf '%s\n' "$fields" | grep -c "^$outcome|")"
    awk -v o="$outcome" -v n="$count" -v w="$worlds" 'BEGIN { printf "%s %d %.2f%%\n", o, n, 100 * n / w }'
  done
  printf 'of the %d failed walks, %d had a goal that no route reaches\n' \
    "$(printf '%s\n' "$fields" | grep -vc '^reached the goal|')" \
    "$(printf '%s\n' "$fields" | grep -v '^reached the goal|' | grep -c '|no|')"
  local ratios greedy shortest
  ratios="$(printf '%s\n' "$fields" | awk -F'|' '$3 != "" { print $3 }')"
  arrivals="$(printf '%s\n' "$ratios" | grep -c .)"
  if [ "$arrivals" -eq 0 ]; then
    echo "no walk reached its goal"
    return
  fi
  greedy="$(printf '%s\n' "$fields" | awk -F'|' '$3 != "" { print $4 }')"
  shortest="$(printf '%s\n' "$fields" | awk -F'|' '$3 != "" { print $5 }')"
  echo "arrivals: $arrivals"
  printf '%s\n' "$ratios" | sort -g | awk -v median="$(printf '%s\n' "$ratios" | median)" '
    { v[NR] = $1 }
    END {
      rank = 0.9 * NR; rank = rank == int(rank) ? rank : int(rank) + 1
      printf "greedy length / shortest length: median %.3f, 90th percentile %.3f, maximum %.3f\n", median, v[rank], v[NR]
    }'
  printf 'hops: greedy median %s (mean %s), shortest median %s (mean %s)\n' \
    "$(printf '%s\n' "$greedy" | median)" "$(printf '%s\n' "$greedy" | mean)" \
    "$(printf '%s\n' "$shortest" | median)" "$(printf '%s\n' "$shortest" | mean)"
}

# check_study WHAT PLAN...: the summary of the plan holds every expected line.
check_study() {
  local what="$1" line
  shift
  "$scene" --study "$@" --quiet --csv rows.csv | tr -s ' ' | sed 's/^ //' >summary.txt \
    || { fail "$what: the study failed"; return; }
  while IFS= read -r line; do
    grep -qxF -- "$line" summary.txt || fail "$what: the summary lacks '$line':$(printf '\n%s' "$(cat summary.txt)")"
  done < <(expected_summary rows.csv)
}

# Two arrivals: each median is the mean of two values, the ratio's middle
# two far apart (1.000 and 1.412) and the greedy hops' 2 and 3.
check_study "seeds 1 and 2" 2 --seed 1
[ "$(summary_fields rows.csv | cut -d'|' -f4 | sort -u | tr '\n' ' ')" = "2 3 " ] \
  || fail "seeds 1 and 2 no longer walk 2 and 3 hops"
# In a narrow world some seeds make no polygons, and there the start and the
# goal, never linked, have nowhere to go and no route: walks that fail with
# a goal that no route reaches beside one that would walk back with a goal
# that a route does reach, and an even count of arrivals.
check_study "a narrow world" 20 --seed 2890 --placement random --size 160x339
summary_fields rows.csv | grep -q '^would walk back|yes|' && summary_fields rows.csv | grep -q '^nowhere to go|no|' \
  || fail "seeds 2890 to 2909 no longer fail both ways"
[ $(($(summary_fields rows.csv | grep -c '^reached the goal|') % 2)) -eq 0 ] \
  || fail "seeds 2890 to 2909 no longer make an even count of arrivals"
# Many worlds, where the 90th percentile stands apart from the maximum.
check_study "a thousand worlds" 1000 --seed 101
# No arrival at all: a world taller than wide has no polygons.
check_study "no arrivals" 5 --size 64x200

finish "scene study"
