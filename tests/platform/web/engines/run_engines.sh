#!/usr/bin/env bash
# The page's core check in two more engines: Firefox (firefox_check.mjs,
# puppeteer-core over WebDriver BiDi) and WebKitGTK (webkit_check.py, Selenium
# and WebKitWebDriver, under an Xvfb of its own). Both follow one plan: at
# start-up, after a left and a right click at whole-pixel positions and after
# a press of "Check Tamrel", the canvas equals tamrel-scene's frame; Esc ends
# the program with exit code 0; no page error.
#   run_engines.sh PAGE_FOLDER TAMREL_SCENE TAMREL_FACTS CHECKS_FOLDER
# CHECKS_FOLDER holds these scripts with puppeteer-core installed beside them.
set -euo pipefail
page="$(realpath "$1")"
scene="$(realpath "$2")"
facts="$(realpath "$3")"
checks="$(realpath "$4")"
work="$(mktemp -d)"
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$page" "$work/site"
mkdir "$work/site/expected"
eval "$("$facts")"
half_width=$((PICTURE_WIDTH / 2))
half_height=$((PICTURE_HEIGHT / 2))
seed=7
# world X Y: the world point of canvas pixel (X, Y), as the program maps the mouse.
world() { echo "$(($1 - half_width)),$((half_height - $2))"; }
start="$(world 100 50)"
goal="$(world 500 250)"
frame() { "$scene" --seed "$seed" "${@:2}" --png "$work/site/expected/$1.png"; }
frame startup
frame left --start "$start" --cursor "$start"
frame right --start "$start" --goal "$goal" --cursor "$goal"
frame regenerated --start "$start" --goal "$goal" --cursor "$goal" --regenerations 1
cat >"$work/plan.json" <<PLAN
[
  {"name": "at start-up the canvas is tamrel-scene's frame", "frame": "expected/startup.png"},
  {"name": "a left click puts the start there", "click": [100, 50], "button": "left", "frame": "expected/left.png"},
  {"name": "a right click puts the goal there", "click": [500, 250], "button": "right", "frame": "expected/right.png"},
  {"name": "\"Check Tamrel\" shows the next world", "press": "Check Tamrel", "frame": "expected/regenerated.png"},
  {"name": "Esc ends the program with exit code 0", "key": "Escape", "status": "Tamrel ended with exit code 0."}
]
PLAN
# The page served on this machine only, at the port the server prints once
# it listens (the line read as it comes; the bound only turns a hang into a
# failure).
mkfifo "$work/server.out"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/site" >"$work/server.out" 2>"$work/server.log" &
server=$!
exec 3<"$work/server.out"
read -r -t 180 -u 3 serving || { cat "$work/server.log" >&2; echo "engines: the page's server did not start" >&2; exit 1; }
port="$(grep -oE 'port [0-9]+' <<<"$serving" | cut -d' ' -f2)"
url="http://127.0.0.1:$port/index.html?seed=$seed"
status=0
node "$checks/firefox_check.mjs" "$url" "$work/plan.json" || status=1
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" python3 "$checks/webkit_check.py" "$url" "$work/plan.json" || status=1
[ "$status" -eq 0 ] && echo "engines: Firefox and WebKitGTK passed"
exit "$status"
