#!/usr/bin/env bash
# World files as tamrel-scene reads them, on the built binary: the most a
# world may hold (1 GiB) and a byte past it, a NUL byte on either side of a
# block of reading, a cursor or a size off whole pixels on either axis, the
# smallest sizes written by --json read back to the same frame, and a flag
# beside --world that wins over what the file holds.
#   scene_world_files.sh TAMREL_SCENE
set -uo pipefail
scene="$(realpath "$1")"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/scene_checks.sh"
cd "$folder" || exit 1
sanitized=$(ldd "$scene" | grep -c libasan)

# world_of_bytes N: a world with no polygons, N bytes long, spaces making up
# the length.
world_of_bytes() {
  local head='{"polygons": []' tail='}'
  printf '%s' "$head"
  head -c $(($1 - ${#head} - ${#tail})) /dev/zero | tr '\0' ' '
  printf '%s' "$tail"
}

# The most a world may hold, from a pipe; a byte more is refused, and a
# stream without end is refused once it has passed the most.
if [ "$sanitized" -eq 0 ]; then
  gib=$((1 << 30))
  expect 0 "" bash -c "$(declare -f world_of_bytes); world_of_bytes $gib | '$scene' --world - --json most.json --quiet"
  expect 2 "more than 1024 MiB" bash -c "$(declare -f world_of_bytes); world_of_bytes $((gib + 1)) \
    | '$scene' --world - --json past.json --quiet"
  expect 2 "more than 1024 MiB" bash -c "{ printf '{\"polygons\": ['; tr '\\0' ' ' </dev/zero; } \
    | '$scene' --world - --json endless.json --quiet"
  [ -e most.json ] && [ ! -e past.json ] && [ ! -e endless.json ] || fail "the worlds by the size limit wrote $(ls)"
else
  skip "a world of 1 GiB (under the sanitizers it takes gigabytes more)"
fi

# A NUL byte is refused wherever it stands, and named by its place: the
# text is read in blocks of 64 KiB, and checked block by block.
for at in 100 65535 65536 65537 200000; do
  { printf '{"polygons": []'; head -c $((at - 15)) /dev/zero | tr '\0' ' '; printf '\0}'; } >"nul-$at.json"
  expect 2 "byte $at is a NUL byte" "$scene" --world "nul-$at.json" --json "from-nul-$at.json"
  [ ! -e "from-nul-$at.json" ] || fail "a NUL byte at $at wrote a scene"
done

# The cursor stands on whole pixels, and a size is whole, on either axis.
for bad in '"cursor": [0.5, 0]' '"cursor": [0, 0.5]' '"cursor": [-3, 7.25]'; do
  echo "{$bad, \"polygons\": []}" >off.json
  expect 2 "the cursor stands on whole pixels" "$scene" --world off.json --json off-out.json
done
for bad in '"size": [100.5, 100]' '"size": [100, 100.5]'; do
  echo "{$bad, \"polygons\": []}" >off.json
  expect 2 "expected a pair of whole numbers [w, h]" "$scene" --world off.json --json off-out.json
done
[ ! -e off-out.json ] || fail "a cursor or size off whole pixels wrote a scene"

# The smallest sizes, on either axis, written by --json and read back: the
# same size and the same frame, pixel for pixel.
for size in 64x64 64x4096 4096x64; do
  expect 0 "" "$scene" --seed 5 --size "$size" --cursor 10,-20 --json "small-$size.json" --png "small-$size.png"
  expect 0 "" "$scene" --world "small-$size.json" --json "again-$size.json" --png "again-$size.png"
  grep -q "\"size\": \[${size%x*}, ${size#*x}\]" "again-$size.json" \
    || fail "a world of $size read back as $(grep '"size"' "again-$size.json")"
  cmp -s "small-$size.png" "again-$size.png" || fail "a world of $size read back to another frame"
done

# A cursor given beside --world wins over the file's: the frame is the one
# made with that cursor from the start, not the one of the file's cursor.
expect 0 "" "$scene" --seed 7 --cursor 100,50 --json cursor-world.json --png file-cursor.png
expect 0 "" "$scene" --seed 7 --cursor -30,20 --png flag-cursor.png
expect 0 "" "$scene" --world cursor-world.json --cursor -30,20 --png beside.png --json beside.json
cmp -s flag-cursor.png beside.png || fail "the cursor beside --world did not stand where the flag puts it"
! cmp -s file-cursor.png beside.png || fail "the frames of both cursors are the same: the test shows nothing"
grep -q '"cursor": \[-30, 20\]' beside.json || fail "the scene of a cursor beside --world says $(grep '"cursor"' beside.json)"

finish "scene world files"
