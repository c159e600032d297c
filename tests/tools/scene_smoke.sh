#!/usr/bin/env bash
# The tamrel-scene binary as a user runs it: a picture for a seed, and a bad
# flag refused with exit code 2.
set -euo pipefail
scene="$1"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT

"$scene" --seed 7 --png "$folder/seven.png"
signature="$(head -c 8 "$folder/seven.png" | od -An -tx1 | tr -d ' \n')"
[ "$signature" = "89504e470d0a1a0a" ] || { echo "seven.png is not a PNG" >&2; exit 1; }

set +e
"$scene" --no-such-flag 2>"$folder/err"
code=$?
set -e
[ "$code" -eq 2 ] || { echo "a bad flag exited with $code, expected 2" >&2; exit 1; }
grep -q "unknown option" "$folder/err" || { echo "no message for a bad flag" >&2; exit 1; }
echo "scene smoke: passed"
