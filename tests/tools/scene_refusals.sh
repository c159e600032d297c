#!/usr/bin/env bash
# What tamrel-scene takes and what it refuses, run against the built tool: a
# table of cases, then the few facts that a table cannot hold.
#   scene_refusals.sh TAMREL_SCENE
# A case is a line of four fields split by tabs:
#   CODE  WORLD  MESSAGE  ARGUMENTS
# CODE is the exit code; WORLD is the text of world.json ("-": there is
# none); MESSAGE is a part of what standard error must say ("-": anything);
# ARGUMENTS are split at spaces. Before each case the folder holds old
# out.png, out.json and out.csv: a refusal must leave them and add nothing.
set -uo pipefail
scene="$(realpath "$1")"
source "$(dirname "${BASH_SOURCE[0]}")/scene_checks.sh"
work_in_scratch_folder

run_case() {
  local code="$1" world="$2" message="$3" arguments="$4"
  local args
  read -ra args <<<"$arguments"
  rm -rf -- * .[!.]* 2>/dev/null
  for old in out.png out.json out.csv; do echo old >"$old"; done
  [ "$world" = "-" ] || printf '%s\n' "$world" >world.json
  local before
  before="$(ls -A)"
  [ "$message" = "-" ] && message=""
  expect "$code" "$message" "$scene" "${args[@]}" >out || return
  [ "$code" -eq 2 ] || return 0
  [ ! -s out ] || fail "'$arguments' wrote to standard output: $(head -c 200 out)"
  grep -qF "Try 'tamrel-scene --help'." err || fail "'$arguments' gave no hint of --help"
  rm -f out err
  [ "$(ls -A)" = "$before" ] || fail "'$arguments' left $(ls -A | tr '\n' ' ')"
  for old in out.png out.json out.csv; do
    [ "$(cat "$old")" = old ] || fail "'$arguments' wrote $old"
  done
}

cases=0
while IFS=$'\t' read -r code world message arguments; do
  [ -n "$code" ] && [ "${code:0:1}" != "#" ] || continue
  run_case "$code" "$world" "$message" "$arguments"
  cases=$((cases + 1))
done <<'EOF'
# A flag that a study refuses is named as such, before what it needs.
2	-	--overlay cannot be given with --study	--study 3 --overlay shortest
2	-	--walk-steps cannot be given with --study	--study 3 --walk-steps 2
# Counts of ten digits and more: too large, not malformed; leading zeros count for nothing.
2	-	--study: 12345678901 is outside 1 to 10000000	--study 12345678901
2	-	--threads: 99999999999999999999999 is outside 1 to 1024	--threads 99999999999999999999999
2	-	--regenerations: 1000000000 is outside 0 to 100000	--regenerations 1000000000
2	-	--walk-steps: 9999999999 is outside 0 to 10000000	--png out.png --walk-steps 9999999999
2	-	--seed: 99999999999999999999 is outside 0 to 4294967295	--seed 99999999999999999999
2	-	--size: the width 100000 is outside 64 to 4096	--size 100000x64
2	-	--size: the height 0000000000000 is outside 64 to 4096	--size 64x0000000000000
0	-	-	--regenerations 0000000001 --threads 0000000004
0	-	-	--size 0000000064x0000004096
# A study's seeds stop at the largest seed.
0	-	-	--study 5 --seed 4294967291 --quiet
2	-	--study: 6 worlds from seed 4294967291 would run past the largest seed, 4294967295	--study 6 --seed 4294967291
0	-	-	--study 1 --seed 4294967295 --quiet
2	-	--study: 2 worlds from seed 4294967295 would run past	--study 2 --seed 4294967295
# Seed 0 is said to be seed 1's world.
0	-	seed 0 makes the same world as seed 1	--seed 0
0	-	seed 0 makes the same world as seed 1	--study 2 --seed 0 --quiet
EOF

# Seed 0's world is seed 1's, as the tool says.
"$scene" --seed 0 --png zero.png 2>/dev/null && "$scene" --seed 1 --png one.png \
  && cmp -s zero.png one.png || fail "seed 0 and seed 1 make different worlds, or none"
"$scene" --seed 2 --png two.png && ! cmp -s two.png one.png || fail "seed 2 makes seed 1's world"

# A number as small as a world file takes is taken on the command line, and
# read to the same double.
for small in 5e-324 -2.2250738585072014e-308 1e-400 0.000000000000000000000000000001; do
  printf '{"polygons": [], "start": [%s, %s]}\n' "$small" "$small" >small.json
  "$scene" --world small.json --json file.json || { fail "the world file's $small"; continue; }
  "$scene" --start "$small,$small" --json flag.json 2>err || { fail "--start $small,$small: $(cat err)"; continue; }
  [ "$(grep '"start"' file.json)" = "$(grep '"start"' flag.json)" ] \
    || fail "--start $small reads as $(grep '"start"' flag.json), the world file as $(grep '"start"' file.json)"
done

[ "$cases" -gt 0 ] || fail "no cases were read"
finish "scene refusals ($cases cases)"
