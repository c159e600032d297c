#!/usr/bin/env bash
# The README's command for the browser, as a user runs it: scripts/run-web.sh
# builds the page, prints its address and serves it on 127.0.0.1 until
# stopped. Checks that the printed address serves the page and its program.
#   run_web_check.sh [PORT]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
port="${1:-8765}"
work="$(mktemp -d)"
log="$work/log"
mkfifo "$work/out"
# Python writes the line that says it listens at once, not when its buffer fills.
PYTHONUNBUFFERED=1 setsid "$root/scripts/run-web.sh" "$port" >"$work/out" 2>&1 &
server=$!
trap 'kill -- -"$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
exec 3<"$work/out"
# Its lines as they come, up to the server's saying that it listens; a
# build that prints nothing for ten minutes fails instead of hanging.
address=""
listening=""
while IFS= read -r -t 600 -u 3 line; do
  echo "$line" >>"$log"
  case "$line" in
    "Tamrel in a browser: "*) address="${line#Tamrel in a browser: }" ;;
    "Serving HTTP on "*) listening=1; break ;;
  esac
done
[ -n "$listening" ] || { cat "$log" >&2; echo "run-web.sh ended or fell silent before it served" >&2; exit 1; }
# The server's later lines (a line for each request) go on to the log.
cat <&3 >>"$log" &
[ "$address" = "http://127.0.0.1:$port/" ] || { cat "$log" >&2; echo "no address printed" >&2; exit 1; }
/usr/bin/python3 - "$address" <<'PYTHON'
import sys, urllib.request
address = sys.argv[1]
page = urllib.request.urlopen(address, timeout=180).read().decode()
program = urllib.request.urlopen(address + "tamrel.js", timeout=180).read()
assert '<script src="tamrel.js">' in page, "the page does not load its program"
assert b"createTamrel" in program, "tamrel.js is not the program"
print(f"run-web.sh serves the page at {address}")
PYTHON
