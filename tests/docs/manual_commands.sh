#!/usr/bin/env bash
# The tamrel-scene commands of a manual (docs/tamrel-scene.md) or of the
# README's sections whose heading starts with HEADING, run as written from a
# checkout's top folder: a scratch folder stands in for it, with the built
# tool where the manual says it is. Each must exit 0 and write the files it
# names; a command whose block is followed by a ```text block must print
# that block, but for the numbers of a study's time, which depend on the
# machine.
#   manual_commands.sh MANUAL TAMREL_SCENE [HEADING...]
set -euo pipefail
manual="$(realpath "$1")"
scene="$(realpath "$2")"
shift 2
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/build/test/tools" "$folder/docs" "$folder/blocks"
ln -s "$scene" "$folder/build/test/tools/tamrel-scene"

# Each shell block of the chosen sections as blocks/N.sh, and the text block
# right after it, if any, as blocks/N.txt.
awk -v headings="$(printf '%s\n' "$@")" -v into="$folder/blocks" '
  BEGIN { n = split(headings, chosen, "\n"); inside = n == 0 }
  /^## / {
    inside = n == 0
    for (k = 1; k <= n; k++) if (index($0, "## " chosen[k]) == 1) inside = 1
  }
  !inside { next }
  /^```sh$/ { block = "sh"; file = into "/" ++count ".sh"; printf "" > file; next }
  /^```text$/ && last == "sh" { block = "text"; file = into "/" count ".txt"; printf "" > file; next }
  /^```/ { last = block == "" ? "" : block; block = block == "" ? "other" : ""; next }
  block == "sh" || block == "text" { print >> file; next }
  block == "" && NF > 0 { last = "" }
' "$manual"

# The study's time: "time: 0.35 ms a world, 0.35 s in all".
without_times() {
  sed -E '/^  time: /s/[0-9]+\.[0-9]+/T/g' "$1"
}

cd "$folder"
count=0
for block in blocks/*.sh; do
  [ -e "$block" ] || break
  expected="${block%.sh}.txt"
  if [ -e "$expected" ] && [ "$(grep -c . "$block")" -ne 1 ]; then
    echo "manual: the block before a printed text holds more than one command: $(cat "$block")" >&2
    exit 1
  fi
  while IFS= read -r command; do
    [ -n "$command" ] || continue
    # The files it names that are not there yet are what it writes.
    to_write=()
    for word in $command; do
      [[ "$word" =~ ^[^-].*\.[a-z]+$ && ! -e "$word" ]] && to_write+=("$word")
    done
    bash -euo pipefail -c "$command" >printed 2>err \
      || { echo "manual: '$command' failed: $(cat err)" >&2; exit 1; }
    for written in "${to_write[@]}"; do
      [ -s "$written" ] || { echo "manual: '$command' wrote no $written" >&2; exit 1; }
    done
    if [ -e "$expected" ] && ! diff <(without_times printed) <(without_times "$expected") >difference; then
      echo "manual: '$command' prints other than the manual says (< printed, > manual):" >&2
      cat difference >&2
      exit 1
    fi
    count=$((count + 1))
  done <"$block"
done
[ "$count" -gt 0 ] || { echo "manual: no commands found in the manual's sections" >&2; exit 1; }
echo "manual: the $count tamrel-scene commands ran as written, each printing what the manual shows"
