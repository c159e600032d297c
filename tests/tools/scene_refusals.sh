#!/usr/bin/env bash
# What tamrel-scene takes and what it refuses, run against the built tool: a
# table of cases, then the few facts that a table cannot hold.
#   scene_refusals.sh TAMREL_SCENE
# A case is a line of four fields split by tabs:
#   CODE  WORLD  MESSAGE  ARGUMENTS
# CODE is the exit code; WORLD is the text of world.json ("-": there is
# none); MESSAGE is a part of what standard error must say ("-": anything);
# ARGUMENTS are split at spaces, and "" among them is an empty argument.
# Before each case the folder holds old out.png, out.json and out.csv: a
# refusal must leave them and add nothing.
set -uo pipefail
scene="$(realpath "$1")"
source "$(dirname "${BASH_SOURCE[0]}")/scene_checks.sh"
work_in_scratch_folder

run_case() {
  local code="$1" world="$2" message="$3" arguments="$4"
  local args k
  read -ra args <<<"$arguments"
  for k in "${!args[@]}"; do
    [ "${args[$k]}" != '""' ] || args[$k]=""
  done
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
# Each limit, at it and one past it, on either side, on every axis: on the
# command line...
0	-	-	--start -10000,0 --goal 10000,0
2	-	--start X: -10000.00000001 is outside -10000 to 10000	--start -10000.00000001,0
2	-	--start X: 10000.00000001 is outside -10000 to 10000	--start 10000.00000001,0
0	-	-	--start 0,-10000 --goal 0,10000
2	-	--start Y: -10000.00000001 is outside -10000 to 10000	--start 0,-10000.00000001
2	-	--start Y: 10000.00000001 is outside -10000 to 10000	--start 0,10000.00000001
2	-	--goal X: -10000.00000001 is outside -10000 to 10000	--goal -10000.00000001,0
2	-	--goal X: 10000.00000001 is outside -10000 to 10000	--goal 10000.00000001,0
2	-	--goal Y: -10000.00000001 is outside -10000 to 10000	--goal 0,-10000.00000001
2	-	--goal Y: 10000.00000001 is outside -10000 to 10000	--goal 0,10000.00000001
0	-	-	--cursor -10000,10000
0	-	-	--cursor 10000,-10000
2	-	--cursor X: -10001 is outside -10000 to 10000	--cursor -10001,0
2	-	--cursor X: 10001 is outside -10000 to 10000	--cursor 10001,0
2	-	--cursor Y: -10001 is outside -10000 to 10000	--cursor 0,-10001
2	-	--cursor Y: 10001 is outside -10000 to 10000	--cursor 0,10001
0	-	-	--size 64x64
0	-	-	--size 4096x4096
2	-	--size: the width 63 is outside 64 to 4096	--size 63x64
2	-	--size: the width 4097 is outside 64 to 4096	--size 4097x64
2	-	--size: the height 63 is outside 64 to 4096	--size 64x63
2	-	--size: the height 4097 is outside 64 to 4096	--size 64x4097
0	-	-	--threads 1
0	-	-	--threads 1024
2	-	--threads: 0 is outside 1 to 1024	--threads 0
2	-	--threads: 1025 is outside 1 to 1024	--threads 1025
0	-	-	--seed 3 --regenerations 0
0	-	-	--seed 3 --regenerations 100000
2	-	--regenerations: -1 is outside 0 to 100000	--regenerations -1
2	-	--regenerations: 100001 is outside 0 to 100000	--regenerations 100001
0	-	-	--seed 3 --png out.png --walk-steps 0
0	-	-	--seed 3 --png out.png --walk-steps 10000000
2	-	--walk-steps: -1 is outside 0 to 10000000	--png out.png --walk-steps -1
2	-	--walk-steps: 10000001 is outside 0 to 10000000	--png out.png --walk-steps 10000001
0	-	-	--seed 4294967295
2	-	--seed: -1 is outside 0 to 4294967295	--seed -1
2	-	--seed: 4294967296 is outside 0 to 4294967295	--seed 4294967296
0	-	-	--study 1
2	-	--study: 0 is outside 1 to 10000000	--study 0
2	-	--study: 10000001 is outside 1 to 10000000	--study 10000001
# ... and in a world file.
0	{"polygons": [[[-10000, -10000], [10000, -10000], [10000, 10000], [-10000, 10000]]]}	-	--world world.json
2	{"polygons": [[[-10000.00000001, 0], [1, 0], [0, 1]]]}	/polygons/0/0/0: the coordinate	--world world.json
2	{"polygons": [[[0, 0], [10000.00000001, 0], [0, 1]]]}	/polygons/0/1/0: the coordinate	--world world.json
2	{"polygons": [[[0, -10000.00000001], [1, 0], [0, 1]]]}	/polygons/0/0/1: the coordinate	--world world.json
2	{"polygons": [[[0, 0], [1, 0], [0, 10000.00000001]]]}	/polygons/0/2/1: the coordinate	--world world.json
0	{"polygons": [], "start": [-10000, 10000], "goal": [10000, -10000], "cursor": [-10000, 10000]}	-	--world world.json
0	{"polygons": [], "start": [10000, -10000], "goal": [-10000, 10000], "cursor": [10000, -10000]}	-	--world world.json
2	{"polygons": [], "start": [-10000.00000001, 0]}	/start/0: the coordinate -10000.00000001 is outside -10000 to 10000	--world world.json
2	{"polygons": [], "start": [0, 10000.00000001]}	/start/1: the coordinate 10000.00000001 is outside	--world world.json
2	{"polygons": [], "goal": [10000.00000001, 0]}	/goal/0: the coordinate	--world world.json
2	{"polygons": [], "goal": [0, -10000.00000001]}	/goal/1: the coordinate	--world world.json
2	{"polygons": [], "cursor": [-10001, 0]}	/cursor/0: the coordinate -10001 is outside	--world world.json
2	{"polygons": [], "cursor": [0, 10001]}	/cursor/1: the coordinate 10001 is outside	--world world.json
2	{"polygons": [], "cursor": [0, 0.5]}	/cursor: the cursor stands on whole pixels	--world world.json
0	{"polygons": [], "size": [64, 4096]}	-	--world world.json
0	{"polygons": [], "size": [4096, 64]}	-	--world world.json
2	{"polygons": [], "size": [63, 64]}	/size: the size [63,64] is outside 64 to 4096	--world world.json
2	{"polygons": [], "size": [4097, 64]}	/size: the size [4097,64] is outside 64 to 4096	--world world.json
2	{"polygons": [], "size": [64, 63]}	/size: the size [64,63] is outside 64 to 4096	--world world.json
2	{"polygons": [], "size": [64, 4097]}	/size: the size [64,4097] is outside 64 to 4096	--world world.json
2	{"polygons": [], "size": [64, 64.5]}	/size: expected a pair of whole numbers	--world world.json
# Each flag with --study and without: a scene's alone refused in a study, a
# study's alone refused in a scene, and those of both taken in both.
2	{"polygons": []}	--world cannot be given with --study	--study 3 --world world.json
2	-	--regenerations cannot be given with --study	--study 3 --regenerations 1
2	-	--start cannot be given with --study	--study 3 --start 0,0
2	-	--goal cannot be given with --study	--study 3 --goal 0,0
2	-	--cursor cannot be given with --study	--study 3 --cursor 0,0
2	-	--png cannot be given with --study	--study 3 --png out.png
2	-	--json cannot be given with --study	--study 3 --json out.json
# Of two refused flags the table's first is named, whatever their order.
2	-	--png cannot be given with --study	--study 3 --json out.json --png out.png
2	-	--placement needs --study	--placement random
2	-	--csv needs --study	--csv out.csv
2	-	--plot needs --study	--plot out.png
0	-	-	--study 3 --seed 5 --size 200x100 --threads 2 --quiet --csv out.csv
0	-	-	--seed 5 --size 200x100 --threads 2 --quiet --json out.json
0	-	-	--study 3 --help
0	-	-	--seed 5 --help
0	-	-	--study 3 --version
0	-	-	--seed 5 --version
0	-	-	-h
# What one flag needs of another, and what two cannot be given together.
2	-	--overlay needs --png	--overlay shortest
2	-	--walk-steps needs --png	--walk-steps 1
2	{"polygons": []}	--seed and --world cannot be given together	--seed 3 --world world.json
2	{"polygons": []}	--world and --regenerations cannot be given together	--world world.json --regenerations 0
# File names: none, and '-' where no standard stream is meant.
2	-	--world: the file name is empty	--world ""
2	-	--png: the file name is empty	--png ""
2	-	--json: the file name is empty	--json ""
2	-	--csv: the file name is empty	--study 3 --csv ""
2	-	--plot: the file name is empty	--study 3 --plot ""
2	-	--png needs a file name	--png -
2	-	--plot needs a file name	--study 3 --plot -
# Malformed values and command lines.
2	-	--start: ',5' has no X before its comma	--start ,5
2	-	--goal: '5,' has no Y after its comma	--goal 5,
2	-	--cursor: ',' has no X before its comma	--cursor ,
2	-	--start: '10' is not of the form X,Y	--start 10
2	-	--start: '1,2,3' is not of the form X,Y	--start 1,2,3
2	-	--start X: 'nan' is not a number	--start nan,0
2	-	--start X: '.' is not a number	--start .,0
2	-	--start X: 'e5' is not a number	--start e5,0
2	-	--goal X: '1e' is not a number	--goal 1e,0
2	-	--goal Y: '0x10' is not a number	--goal 0,0x10
2	-	--start X: 1e999 is outside -10000 to 10000	--start 1e999,0
2	-	--cursor: the cursor stands on whole pixels	--cursor 0,1.5
2	-	--size: '100' is not of the form WxH	--size 100
2	-	--size: the width '' is not a whole number	--size x64
2	-	--size: the height '6.4e1' is not a whole number	--size 64x6.4e1
2	-	--size: the height '64x64' is not a whole number	--size 64x64x64
2	-	--seed: '7a' is not a whole number	--seed 7a
2	-	--threads: '' is not a whole number	--threads ""
2	-	--overlay: 'greedy' is not an overlay (there is: shortest)	--png out.png --overlay greedy
2	-	--placement: 'anywhere' is not a placement (there are: program, random)	--study 3 --placement anywhere
2	-	unknown option '--colour'	--colour red
2	-	unknown option '-s'	-s 3
2	-	--seed needs a value	--seed
2	-	--seed needs a value	--seed --png out.png
2	-	--seed is given twice	--seed 1 --seed 2
2	-	--help is given twice	-h --help
2	-	unexpected argument 'extra'	--seed 3 -- extra
0	-	-	--seed 3 --
# A flag that a study refuses is named as such, before what it needs.
2	-	--overlay cannot be given with --study	--study 3 --overlay shortest
2	-	--walk-steps cannot be given with --study	--study 3 --walk-steps 2
# Counts of ten digits and more: too large, not malformed; leading zeros count for nothing.
2	-	--study: 12345678901 is outside 1 to 10000000	--study 12345678901
2	-	--threads: 99999999999999999999999 is outside 1 to 1024	--threads 99999999999999999999999
2	-	--threads: 18446744073709551617 is outside 1 to 1024	--threads 18446744073709551617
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

# -h is --help.
"$scene" -h >short || fail "-h failed"
"$scene" --help >long || fail "--help failed"
cmp -s short long && grep -q "^usage: tamrel-scene" short || fail "-h prints other than --help"
# --help says of seed 0 what a run from it says (where the random source
# makes it seed 1's world, as here: checked below).
tr -s ' \n' ' ' <long | grep -qF "0 makes the world of 1" || fail "--help does not say that seed 0 is seed 1's world"
# A file the system refuses for want of permission is the name's fault:
# exit code 2 and the system's reason, no hint of --help. Root is refused
# nothing, so root runs the tool as nobody.
mkdir locked && chmod 555 locked
as_someone=()
[ "$(id -u)" -ne 0 ] || as_someone=(setpriv --reuid=65534 --regid=65534 --clear-groups)
chmod 755 "$folder"
expect 2 "Permission denied" "${as_someone[@]}" "$scene" --seed 3 --json locked/scene.json \
  && ! grep -q "Try 'tamrel-scene --help'" err || fail "a refused permission was followed by the usage hint"
rmdir locked
# The largest study is taken: it starts, and ends only when its reader does.
timeout "$LIMIT" "$scene" --study 10000000 --csv - 2>err | head -1 >header
[ "${PIPESTATUS[0]}" -eq 1 ] && grep -q "^seed,start,goal" header && grep -q "Broken pipe" err \
  || fail "--study 10000000 was not taken: $(cat err)"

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
