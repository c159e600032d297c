#!/usr/bin/env bash
# Prints the shell blocks (```sh) of the README's sections whose "## "
# heading starts with HEADING, one command a line, as a reader would copy them.
#   readme_blocks.sh README HEADING
set -euo pipefail
awk -v heading="## $2" '
  /^## / { inside = index($0, heading) == 1 }
  inside && /^```sh$/ { block = 1; next }
  block && /^```/ { block = 0; next }
  block { print }
' "$1"
