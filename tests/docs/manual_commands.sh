#!/usr/bin/env bash
# The tamrel-scene manual's commands (docs/tamrel-scene.md), run as written
# from a checkout's top folder: a scratch folder stands in for it, with the
# built tool where the manual says it is. Each must exit 0 and write the
# files it names.
#   manual_commands.sh MANUAL TAMREL_SCENE
set -euo pipefail
readme="$(realpath "$1")"
scene="$(realpath "$2")"
blocks="$(dirname "$(realpath "${BASH_SOURCE[0]}")")/readme_blocks.sh"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/build/test/tools" "$folder/docs"
ln -s "$scene" "$folder/build/test/tools/tamrel-scene"
cd "$folder"
count=0
for heading in "tamrel-scene" "How good is the greedy route"; do
  while IFS= read -r command; do
    [ -n "$command" ] || continue
    # The files it names that are not there yet are what it writes.
    to_write=()
    for word in $command; do
      [[ "$word" =~ ^[^-].*\.[a-z]+$ && ! -e "$word" ]] && to_write+=("$word")
    done
    bash -euo pipefail -c "$command" >/dev/null 2>err \
      || { echo "readme: '$command' failed: $(cat err)" >&2; exit 1; }
    for written in "${to_write[@]}"; do
      [ -s "$written" ] || { echo "readme: '$command' wrote no $written" >&2; exit 1; }
    done
    count=$((count + 1))
  done < <("$blocks" "$readme" "$heading")
done
[ "$count" -gt 0 ] || { echo "readme: no commands found in the manual's sections" >&2; exit 1; }
echo "readme: the $count tamrel-scene commands ran as written"
