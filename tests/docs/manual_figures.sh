#!/usr/bin/env bash
# The figures a manual's findings give come from the commands it runs: every
# number in the prose of the subsection FINDINGS appears in the commands or
# the printed texts (```text blocks, which manual_commands.sh holds to what
# the commands print) of its section SECTION, and no figure is written in
# words, where this check would not see it.
#   manual_figures.sh MANUAL SECTION FINDINGS
set -euo pipefail
manual="$1"
section="$2"
findings="$3"

# The section's lines; with "prose", those of the findings outside code.
lines_of() {
  awk -v section="## $section" -v findings="### $findings" -v want="$1" '
    /^## / { inside = index($0, section) == 1; inFindings = 0 }
    inside && /^### / { inFindings = index($0, findings) == 1; next }
    !inside { next }
    /^```/ { code = !code; next }
    want == "code" && code { print }
    want == "prose" && inFindings && !code { print }
  ' "$manual"
}

# The numbers of a text, one a line, with no thousands separators.
numbers_of() {
  sed -E ':join; s/([0-9]),([0-9]{3})/\1\2/; t join' | grep -oE '[0-9]+(\.[0-9]+)?' | sort -u
}

prose="$(lines_of prose)"
[ -n "$prose" ] || { echo "manual figures: no findings under '$findings' in '$section'" >&2; exit 1; }
measured="$(lines_of code | numbers_of)"
status=0
for number in $(numbers_of <<<"$prose"); do
  grep -qxF -- "$number" <<<"$measured" \
    || { echo "manual figures: $number is in the findings, but no command of the section printed it" >&2; status=1; }
done
words="$(grep -oiwE 'one|two|three|four|five|six|seven|eight|nine|ten|twice|thrice|half|dozen|hundred|thousand' \
  <<<"$prose" | sort -u | tr '\n' ' ' || true)"
[ -z "$words" ] || { echo "manual figures: figures in words, which no check holds to a command: $words" >&2; status=1; }
[ "$status" -eq 0 ] && echo "manual figures: every number of the findings, $(numbers_of <<<"$prose" | wc -l) of them, was printed by a command"
exit "$status"
