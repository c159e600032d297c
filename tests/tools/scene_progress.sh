#!/usr/bin/env bash
# tamrel-scene's progress line: on a terminal a build shows it (and takes it
# away at the end), naming every phase of the work in turn, cut to the
# terminal's width; --quiet silences it, off a terminal there is none, and a
# terminal that shows the data (--json -, --csv -) gets none between its
# lines. The line's delay is set to nothing, so that whether it shows does
# not depend on how long the build takes on this machine.
#   scene_progress.sh WORLD_MAKER TAMREL_SCENE
set -euo pipefail
maker="$1"
scene="$2"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
export TAMREL_PROGRESS_DELAY_MS=0
"$maker" 100 7 > "$folder/world.json"
command=("$scene" --world "$folder/world.json" --json "$folder/scene.json" --threads 1)

fail() {
  echo "$*" >&2
  exit 1
}

# on_terminal TRANSCRIPT COMMAND: script gives the command a terminal (its
# standard output and standard error both) and keeps what it wrote to it.
on_terminal() {
  local transcript="$1"
  shift
  script -qec "$*" "$transcript" >/dev/null
}

# The progress lines of a transcript, one a line: what each carriage return
# starts.
progress_lines() {
  tr '\r' '\n' <"$1" | grep '^tamrel-scene: ' || true
}

on_terminal "$folder/terminal" "${command[*]}"
grep -q "tamrel-scene: testing lines of sight" "$folder/terminal" || fail "no progress line on a terminal"
# The line is taken away at the end: blanked, and nothing drawn after that.
blanked=$'\r'"$(printf '%64s' '')"$'\r'
written="$(cat "$folder/terminal")"
after="${written##*"$blanked"}"
[ "$after" != "$written" ] && [[ "$after" != *"tamrel-scene:"* ]] || fail "the progress line was left on the terminal"

# Every phase is named, in the order the work does them, from reading the
# world to writing its last output.
on_terminal "$folder/phases" "${command[*]} --png $folder/scene.png"
phases="$(progress_lines "$folder/phases" | sed -E 's/^tamrel-scene: //; s/ +[0-9]+%  [0-9.]+ s *$//; s/  [0-9.]+ s *$//' \
  | uniq)"
expected=("reading the world" "checking the polygons" "adding the polygons" "testing lines of sight" "linking"
  "drawing the frame" "writing the PNG" "finding the routes" "writing the world" "writing the nodes"
  "writing the links")
rest="$phases"
for phase in "${expected[@]}"; do
  [[ $'\n'"$rest"$'\n' == *$'\n'"$phase"$'\n'* ]] \
    || fail "the progress line never said '$phase' after what came before it; it said: $(echo $phases | tr '\n' ',')"
  rest="${rest#*"$phase"}"
done
on_terminal "$folder/walk" "$scene --seed 3"
progress_lines "$folder/walk" | grep -q "walking the greedy route" \
  || fail "the greedy walk of a run without outputs is not named"

# A terminal of 30 columns gets lines of 29: the last column would wrap.
on_terminal "$folder/narrow" "stty cols 30; ${command[*]}"
lines="$(progress_lines "$folder/narrow" | wc -l)"
[ "$lines" -gt 0 ] || fail "no progress line on a narrow terminal"
wide="$(tr '\r' '\n' <"$folder/narrow" | grep -v '^Script ' | awk 'length > 29' | head -3)"
[ -z "$wide" ] || fail "on a terminal of 30 columns the progress line is wider than 29: $wide"

# The data on the terminal itself: no progress line among it.
on_terminal "$folder/json" "$scene --world $folder/world.json --json - --threads 1"
grep -q '"links"' "$folder/json" || fail "--json - wrote no scene to the terminal"
[ "$(progress_lines "$folder/json" | wc -l)" -eq 0 ] || fail "a progress line among the JSON on the terminal"
on_terminal "$folder/rows" "$scene --study 300 --csv -"
grep -q "reached the goal" "$folder/rows" || fail "--csv - wrote no rows to the terminal"
[ "$(progress_lines "$folder/rows" | wc -l)" -eq 0 ] || fail "a progress line among the study's rows on the terminal"
on_terminal "$folder/study" "$scene --study 300 --csv $folder/rows.csv --plot $folder/plot.png"
for phase in "studying worlds" "drawing the figure"; do
  progress_lines "$folder/study" | grep -q "$phase" || fail "a study written to files never said '$phase'"
done

# A message takes the line away first: a write that fails while the line
# shows (/dev/full has no room) is said at the start of a line of its own.
on_terminal "$folder/full" "$scene --world $folder/world.json --json /dev/full --threads 1" || true
grep -q "tamrel-scene: writing the nodes" "$folder/full" || fail "no progress line before the failed write"
# (An output is handed to the system in large writes: a small scene's
# failure shows when its output is finished.)
grep -qF "$blanked""tamrel-scene: cannot " "$folder/full" && grep -qF "/dev/full: No space left on device" "$folder/full" \
  || fail "the failed write's message was not put after the line was taken away: $(tail -c 300 "$folder/full")"

on_terminal "$folder/quiet" "${command[*]} --quiet"
! grep -q "tamrel-scene:" "$folder/quiet" || fail "--quiet still shows a progress line"
"${command[@]}" 2>"$folder/err"
[ ! -s "$folder/err" ] || fail "a progress line off a terminal"
echo "scene progress: passed"
