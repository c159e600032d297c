#!/usr/bin/env bash
# Cross-platform sameness: for the same --world file, tamrel-scene.exe under
# Wine and the Linux tamrel-scene must write the same JSON (every node, link,
# cost, route and length, to the last bit) and the same PNG, to a file and to
# standard output alike; a study's CSV is the same bytes on standard output
# as in a file. The worlds: a program world (from the Linux tool's --seed),
# 300 spread polygons from the world maker, and a grid of squares whose sides
# and corners line up. The zip carries the licence, the README and the
# manual, and --plot, which the Windows build lacks, is refused as the manual
# says. A study on threads writes the same rows on one and on eight, and
# without a display the world, its JSON and its frame are the same. The
# threads' own heaps keep blocks aligned and take back the blocks other
# threads free (thread_heaps_check.exe). Builds both tools and installs Wine
# when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${TAMREL_E2E_DISPLAY_READY:-}" ]; then
  "$root/scripts/install-deps.sh" wine wine64 fonts-wine fonts-liberation
  "$root/scripts/build-windows.sh" >/dev/null
  build="$root/build/test"
  "$root/scripts/build-test-targets.sh" tamrel-scene tamrel_world_maker
  # The scene tool draws its frame in a hidden window: Wine needs a display.
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    env TAMREL_E2E_DISPLAY_READY=1 TAMREL_LINUX_BUILD="$build" "$0" "$@"
fi

linux_scene="$TAMREL_LINUX_BUILD/tools/tamrel-scene"
maker="$TAMREL_LINUX_BUILD/bench/tamrel_world_maker"
windows_scene="$root/build/windows/tools/tamrel-scene.exe"
folder="$(mktemp -d)"
source "$root/scripts/wine-session.sh"
trap 'end_wine "$folder"' EXIT

fail() {
  echo "windows scene: $*" >&2
  exit 1
}

start_wine "$folder/wine" || fail "Wine is not ready"
# Every file of the check is in the folder: its Windows name, made once.
windows_folder="$(windows_path "$folder")" || fail "the folder $folder has no Windows name"
wine "$root/build/windows/tools/thread_heaps_check.exe" || fail "the threads' heaps are not as Windows needs them"

"$linux_scene" --seed 7 --json "$folder/program.json"
"$maker" 300 7 > "$folder/spread.json"
{
  printf '{"start": [-305, -5], "goal": [300, 5], "polygons": ['
  separator=""
  for row in $(seq -5 5); do
    for column in $(seq -5 5); do
      x=$((column * 25))
      y=$((row * 25))
      printf '%s[[%d, %d], [%d, %d], [%d, %d], [%d, %d]]' "$separator" \
        "$x" "$y" $((x + 10)) "$y" $((x + 10)) $((y + 10)) "$x" $((y + 10))
      separator=", "
    done
  done
  printf ']}\n'
} > "$folder/squares.json"

for world in program spread squares; do
  "$linux_scene" --world "$folder/$world.json" --size 800x800 \
    --json "$folder/$world-linux.json" --png "$folder/$world-linux.png"
  wine "$windows_scene" --world "$windows_folder\\$world.json" --size 800x800 \
    --json "$windows_folder\\$world-windows.json" --png "$windows_folder\\$world-windows.png" \
    </dev/null || fail "tamrel-scene.exe failed on the $world world"
  cmp -s "$folder/$world-linux.json" "$folder/$world-windows.json" \
    || fail "the $world world's JSON differs: $(cmp "$folder/$world-linux.json" "$folder/$world-windows.json" || true)"
  cmp -s "$folder/$world-linux.png" "$folder/$world-windows.png" || fail "the $world world's PNG differs"
  wine "$windows_scene" --world "$windows_folder\\$world.json" --size 800x800 --json - \
    </dev/null >"$folder/$world-stdout.json" || fail "tamrel-scene.exe --json - failed on the $world world"
  cmp -s "$folder/$world-linux.json" "$folder/$world-stdout.json" \
    || fail "the $world world's JSON on standard output differs: $(cmp "$folder/$world-linux.json" \
      "$folder/$world-stdout.json" || true)"
  echo "windows scene: the $world world: the same JSON ($(wc -c < "$folder/$world-linux.json") bytes, to a file" \
    "and to standard output) and PNG"
done
# A study's rows: the same bytes on standard output as in a file, each line
# ended by one CR LF.
wine "$windows_scene" --study 150 --csv - </dev/null >"$folder/study-stdout.csv" 2>/dev/null \
  || fail "tamrel-scene.exe --study --csv - failed"
wine "$windows_scene" --study 150 --csv "$windows_folder\\study-file.csv" </dev/null >/dev/null \
  || fail "tamrel-scene.exe --study --csv FILE failed"
cmp -s "$folder/study-stdout.csv" "$folder/study-file.csv" \
  || fail "the study's CSV on standard output differs: $(cmp "$folder/study-stdout.csv" "$folder/study-file.csv" || true)"
[ "$(wc -l < "$folder/study-file.csv")" -eq 151 ] && [ "$(grep -c $'\r$' "$folder/study-file.csv")" -eq 151 ] \
  && ! grep -q $'\r\r' "$folder/study-file.csv" || fail "the study's CSV lines do not each end in one CR LF"
echo "windows scene: a study's CSV is the same bytes on standard output as in a file"
# What the Windows build lacks: --plot, refused before any work.
set +e
wine "$windows_scene" --study 3 --plot "$windows_folder\\plot.png" </dev/null >/dev/null 2>"$folder/plot.err"
code=$?
set -e
[ "$code" -eq 1 ] && grep -qF -- "--plot: this build of tamrel-scene draws no plots" "$folder/plot.err" && [ ! -e "$folder/plot.png" ] \
  || fail "--plot on Windows exited with $code and said '$(cat "$folder/plot.err")'"
echo "windows scene: --plot is refused, as the manual says"
# The C runtime's rand makes a world of its own from seed 0, and the tool
# says nothing of seed 1 there.
wine "$windows_scene" --seed 0 --json "$windows_folder\\seed0.json" </dev/null 2>"$folder/seed0.err" \
  && wine "$windows_scene" --seed 1 --json "$windows_folder\\seed1.json" </dev/null \
  || fail "tamrel-scene.exe --seed 0 or --seed 1 failed"
! cmp -s <(grep -v '"seed"' "$folder/seed0.json") <(grep -v '"seed"' "$folder/seed1.json") \
  && [ ! -s "$folder/seed0.err" ] || fail "on Windows seed 0 made seed 1's world, or was said to: $(cat "$folder/seed0.err")"
echo "windows scene: seed 0 is a world of its own, and nothing is said of seed 1"
# A study made on threads: the same rows on one thread and on eight.
for threads in 1 8; do
  wine "$windows_scene" --study 400 --placement random --threads "$threads" \
    --csv "$windows_folder\\study-$threads.csv" </dev/null >/dev/null \
    || fail "tamrel-scene.exe --study on $threads threads failed"
done
cmp -s "$folder/study-1.csv" "$folder/study-8.csv" || fail "the study's rows differ between one thread and eight"
echo "windows scene: a study on eight threads writes the rows of one"
# Without a display the world is made all the same: nothing of a scene
# needs a window.
env -u DISPLAY wine "$windows_scene" --seed 7 --png "$windows_folder\\nodisplay.png" \
  --json "$windows_folder\\nodisplay.json" </dev/null || fail "tamrel-scene.exe failed without a display"
wine "$windows_scene" --seed 7 --png "$windows_folder\\display.png" \
  --json "$windows_folder\\display.json" </dev/null || fail "tamrel-scene.exe --seed 7 failed"
cmp -s "$folder/nodisplay.json" "$folder/display.json" && cmp -s "$folder/nodisplay.png" "$folder/display.png" \
  && grep -q '"polygons": \[$' "$folder/display.json" && ! grep -q '"polygons": \[\]' "$folder/display.json" \
  || fail "without a display the world differs, or has no polygons"
echo "windows scene: without a display the same world, frame and all"
# The zip: the programs, the licence, the README and the manual.
zip_listing="$(unzip -Z1 "$root"/build/windows/tamrel-*-windows-x86_64.zip)"
for carried in bin/tamrel.exe bin/tamrel-scene.exe LICENSE README.md docs/tamrel-scene.md docs/study.png; do
  grep -q "^tamrel-[^/]*/$carried\$" <<<"$zip_listing" || fail "the Windows zip lacks $carried"
done
echo "windows scene: the zip carries the programs, the licence, the README and the manual"
# An output that exists already is replaced whole.
wine "$windows_scene" --world "$windows_folder\\squares.json" --size 800x800 \
  --json "$windows_folder\\program-windows.json" </dev/null || fail "tamrel-scene.exe failed to replace a file"
cmp -s "$folder/squares-linux.json" "$folder/program-windows.json" || fail "an existing output was not replaced"
[ "$(find "$folder" -maxdepth 1 -name '*.tmp' | wc -l)" -eq 0 ] || fail "temporary files were left behind"
echo "windows scene: an existing output is replaced whole, with nothing left beside it"
echo "windows scene: tamrel-scene.exe and tamrel-scene agree on every world"
