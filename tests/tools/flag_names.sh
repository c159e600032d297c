#!/usr/bin/env bash
# tamrel-scene's flags are named once, in their table (scene_flags.cpp): no
# other file of the tool writes a flag's name into a string, and the table
# writes each name into one string only, so that every message, output and
# rule takes the name from one place.
#   flag_names.sh SOURCE_ROOT TAMREL_SCENE
set -euo pipefail
root="$1"
scene="$2"
names="$("$scene" --help | grep -oE '(^|[[ ])--[a-z-]+' | sed 's/^[[ ]//' | sort -u)"
[ -n "$names" ] || { echo "flag names: --help names no flags" >&2; exit 1; }
status=0
for name in $names; do
  # A string that holds the name whole, on a line that is not a comment.
  found="$(grep -nE "\"[^\"]*${name}([^a-z-]|\$)" "$root"/tools/scene/*.cpp "$root"/tools/scene/*.h \
    | grep -v '/scene_flags.cpp:' | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)"
  if [ -n "$found" ]; then
    echo "flag names: $name is written outside the table:" >&2
    echo "$found" >&2
    status=1
  fi
  strings="$(grep -cE "\"[^\"]*${name}([^a-z-]|\$)" "$root"/tools/scene/scene_flags.cpp || true)"
  if [ "$strings" -gt 1 ]; then
    echo "flag names: $name is written into $strings strings of the flags table" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "flag names: $(echo "$names" | wc -l) flags, each named in the table alone"
exit "$status"
