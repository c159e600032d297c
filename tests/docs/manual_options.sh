#!/usr/bin/env bash
# tamrel-scene's manual page and its --help name the same options: every
# option the tool takes is documented, and the page documents no other. The
# page has the sections a manual page has, and --help fits 80 columns.
#   manual_options.sh MANUAL_PAGE TAMREL_SCENE
set -euo pipefail
page="$1"
scene="$2"
# The page's options are the tags of its OPTIONS section, "\-\-name".
documented="$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | grep -A1 '^\.TP' | grep -oE '^\.BI? \\-\\-([a-z]|\\-)*' \
  | sed 's/^\.BI* //; s/\\-/-/g' | sort -u)"
offered="$("$scene" --help | grep -oE '(^|[[ ])--[a-z-]*' | sed 's/^[[ ]//' | sort -u)"
if [ "$documented" != "$offered" ]; then
  echo "the manual page and --help differ (< page, > --help):" >&2
  diff <(echo "$documented") <(echo "$offered") >&2 || true
  exit 1
fi
# Each limit --help gives an option ("1 to 1024") the page gives it too.
help_entries="$("$scene" --help | awk '/^  --/ { if (entry) print entry; entry = $0; next }
  /^                 / && entry { entry = entry " " $0; next } { if (entry) print entry; entry = "" }' | tr -s " ")"
page_entries="$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed 's/\\-/-/g; s/\\f[BIRP]//g' \
  | awk '/^\.TP/ { if (entry) print entry; entry = ""; next } { entry = entry " " $0 } END { print entry }')"
limits=0
while read -r option rest; do
  while read -r limit; do
    [ -n "$limit" ] || continue
    limits=$((limits + 1))
    entry="$(grep -E "^ \.BI? $option( |\$)" <<<"$page_entries" | tr -s ' ')"
    grep -qE -- "(^|[^0-9-])$limit([^0-9]|\$)" <<<"$entry" || { echo "the manual page gives $option no limit $limit, as --help does" >&2; exit 1; }
  done < <(grep -oE -- '-?[0-9]+ to -?[0-9]+' <<<"$rest")
done <<<"$help_entries"
[ "$limits" -gt 0 ] || { echo "--help gives no limits" >&2; exit 1; }
# Each usage line names an option once.
twice="$("$scene" --help | sed -n '/^usage:/,/^$/p' | awk '/^ *(usage:)? *tamrel-scene/ { line++ } { print line, $0 }' \
  | grep -oE '^[0-9]+|--[a-z-]+' | awk '/^[0-9]+$/ { line = $0; next } { print line, $0 }' | sort | uniq -d)"
[ -z "$twice" ] || { echo "--help's usage names an option twice on one line: $twice" >&2; exit 1; }
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
  grep -q "^\.SH $section\$" "$page" || { echo "the manual page has no $section" >&2; exit 1; }
done
wide="$("$scene" --help | awk 'length > 80' | wc -l)"
[ "$wide" -eq 0 ] || { echo "--help has $wide lines wider than 80 columns" >&2; exit 1; }
echo "manual options: passed ($(echo "$documented" | wc -l) options, $limits limits)"
