#!/usr/bin/env bash
# The folders' dependencies point down: each folder includes only its own
# headers and those of the folders below it. Prints every include that breaks
# this and exits 1 when there is one.
#   check_includes.sh SOURCE_ROOT
set -euo pipefail
cd "$1"
declare -A allowed=(
  [geometry]="geometry"
  [free_space]="free_space geometry"
  [containers]="containers"
  [world]="world geometry containers"
  [render]="render geometry platform"
  [graph]="graph world containers geometry"
  [frame]="frame graph world render containers geometry"
  [world_file]="world_file world containers geometry"
  [platform]="platform"
  # The files the library and the tools write know nothing of either.
  [files]="files platform"
  [app]="app frame graph world render containers geometry platform"
  [tools]="tools files app frame world_file graph world render containers geometry platform"
  [library]="library tamrel free_space files frame world_file graph world render containers geometry platform"
  [web]="web tools files app frame world_file graph world render containers geometry platform"
  # The npm package knows the engine only by the face, <tamrel/tamrel.h>.
  [npm]="npm"
)
status=0
for folder in "${!allowed[@]}"; do
  while IFS=: read -r file line text; do
    included=$(sed -E 's/^[[:space:]]*#include "([^/"]+)\/.*/\1/' <<<"$text")
    if [[ " ${allowed[$folder]} " != *" $included "* ]]; then
      echo "$file:$line: $folder/ may not include $included/: $text"
      status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.in' -E '^[[:space:]]*#include "[^"]+/' "$folder" || true)
done
# A backend knows the core only by its contract, platform/backend.h.
for backend in platform/fltk platform/web; do
  while IFS=: read -r file line text; do
    if [[ "$text" != *'"platform/backend.h"'* && "$text" != *"\"$backend/"* ]]; then
      echo "$file:$line: a backend may include only platform/backend.h of the platform: $text"
      status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' -E '^[[:space:]]*#include "[^"]+/' "$backend" || true)
done
# The page is web/'s: platform/web holds the backend alone.
while read -r file; do
  echo "$file: the page's scripts, markup and style live in web/page, not beside the backend"
  status=1
done < <(find platform -name '*.js' -o -name '*.mjs' -o -name '*.html' -o -name '*.css')
[ "$status" -eq 0 ] && echo "layering: every include points down"
exit "$status"
