#!/usr/bin/env bash
# tamrel-scene's progress line: on a terminal a build shows it (and takes it
# away at the end), --quiet silences it, and off a terminal there is none.
# The line's delay is set to nothing, so that whether it shows does not
# depend on how long the build takes on this machine.
#   scene_progress.sh WORLD_MAKER TAMREL_SCENE
set -euo pipefail
maker="$1"
scene="$2"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
export TAMREL_PROGRESS_DELAY_MS=0
"$maker" 100 7 > "$folder/world.json"
command=("$scene" --world "$folder/world.json" --json "$folder/scene.json" --threads 1)

# script gives the command a terminal and keeps what it wrote to it.
script -qec "${command[*]}" "$folder/terminal" >/dev/null
grep -q "tamrel-scene: testing lines of sight" "$folder/terminal" \
  || { echo "no progress line on a terminal" >&2; exit 1; }
# The line is taken away at the end: blanked, and nothing drawn after that.
blanked=$'\r'"$(printf '%64s' '')"$'\r'
written="$(cat "$folder/terminal")"
after="${written##*"$blanked"}"
[ "$after" != "$written" ] && [[ "$after" != *"tamrel-scene:"* ]] \
  || { echo "the progress line was left on the terminal" >&2; exit 1; }
script -qec "${command[*]} --quiet" "$folder/quiet" >/dev/null
if grep -q "tamrel-scene:" "$folder/quiet"; then
  echo "--quiet still shows a progress line" >&2
  exit 1
fi
"${command[@]}" 2>"$folder/err"
[ ! -s "$folder/err" ] || { echo "a progress line off a terminal" >&2; exit 1; }
echo "scene progress: passed"
