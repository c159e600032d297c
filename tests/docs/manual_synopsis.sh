#!/usr/bin/env bash
# The synopses of tamrel-scene's manual page and of its manual offer what the
# tool takes: each names every option of --help's usage lines, and every
# command line it offers (synopsis_combinations.awk picks enough of them to
# find any pair the tool refuses) runs with exit code 0.
#   manual_synopsis.sh MANUAL_PAGE MANUAL TAMREL_SCENE
set -euo pipefail
page="$(realpath "$1")"
manual="$(realpath "$2")"
scene="$(realpath "$3")"
combinations="$(dirname "$(realpath "${BASH_SOURCE[0]}")")/synopsis_combinations.awk"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cd "$folder"

# The page's SYNOPSIS as text, one command a line (.br between them): a
# macro's quoted arguments kept whole, the font-alternating macros (.RB,
# .IR, ...) joining theirs without spaces, .B and .I with them.
page_synopsis() {
  sed -n '/^\.SH SYNOPSIS/,/^\.SH /{/^\.SH /d;p}' "$page" | awk '
    function words(line, out,    n, k, c, inQuote, word) {
      n = 0; word = ""; inQuote = 0; started = 0
      for (k = 1; k <= length(line); k++) {
        c = substr(line, k, 1)
        if (c == "\"") { inQuote = !inQuote; started = 1; continue }
        if (c == " " && !inQuote) { if (started) out[++n] = word; word = ""; started = 0; continue }
        word = word c; started = 1
      }
      if (started) out[++n] = word
      return n
    }
    /^\.br/ { print line; line = ""; next }
    {
      text = $0
      if (text ~ /^\./) {
        macro = $1
        n = words(substr(text, length(macro) + 2), parts)
        text = ""
        for (k = 1; k <= n; k++) {
          text = text ((macro == ".B" || macro == ".I") && k > 1 ? " " : "") parts[k]
        }
      }
      line = line == "" ? text : line " " text
    }
    END { if (line != "") print line }' | sed 's/\\-/-/g; s/\\f[BIRP]//g; s/\\e/\\/g'
}

# The manual's synopses: its plain code blocks of "tamrel-scene" lines, each
# line indented below one a part of it.
manual_synopsis() {
  awk '
    /^```$/ { if (!inBlock) { inBlock = 1; synopsis = 0; next } inBlock = 0; if (line != "") print line; line = ""; next }
    /^```/ { inBlock = 2; next }
    inBlock == 1 && /^tamrel-scene/ { if (line != "") print line; line = $0; synopsis = 1; next }
    inBlock == 1 && synopsis && /^ / { sub(/^ +/, " "); line = line $0 }' "$manual"
}

# The options of a text: "--name" after a start of line, a space, a bracket
# or a bar.
options_of() {
  grep -oE '(^|[][ |])--[a-z-]+' | sed 's/^[][ |]//' | sort -u
}

usage="$("$scene" --help | sed -n '/^usage:/,/^$/p')"
offered="$(options_of <<<"$usage")"
[ -n "$offered" ] || { echo "--help's usage names no options" >&2; exit 1; }
"$scene" --seed 7 --json world.json

# A value as the synopsis names it, made one the tool takes: a file read is
# world.json, a file written is named by its flag.
with_values() {
  awk '{
    out = ""
    for (k = 1; k <= NF; k++) {
      w = $k
      if (w == "N" || w == "S") w = 3
      else if (w == "K") w = 1
      else if (w == "X,Y") w = "10,20"
      else if (w == "WxH") w = "200x150"
      else if (w ~ /^FILE/) w = prev == "--world" ? "world.json" : substr(prev, 3) ".out"
      else if (w ~ /\|/) { split(w, choices, "|"); w = choices[1] }
      out = out (k > 1 ? " " : "") w
      prev = $k
    }
    print out
  }'
}

checked=0
for source in "manual page" manual; do
  if [ "$source" = "manual page" ]; then synopsis="$(page_synopsis)"; else synopsis="$(manual_synopsis)"; fi
  [ -n "$synopsis" ] || { echo "the $source has no synopsis" >&2; exit 1; }
  named="$(options_of <<<"$synopsis")"
  if [ "$named" != "$offered" ]; then
    echo "the $source's synopsis and --help's usage name other options (< synopsis, > --help):" >&2
    diff <(echo "$named") <(echo "$offered") >&2 || true
    exit 1
  fi
  while IFS= read -r arguments; do
    read -ra args <<<"$arguments"
    rm -f ./*.out
    "$scene" "${args[@]}" >/dev/null 2>err \
      || { echo "the $source's synopsis offers 'tamrel-scene $arguments', which the tool refuses: $(cat err)" >&2
           exit 1; }
    checked=$((checked + 1))
  done < <(awk -f "$combinations" <<<"$synopsis" | sort -u | with_values)
done
echo "manual synopsis: passed ($checked command lines of the manual page's and the manual's synopses)"
