#!/usr/bin/env bash
# The README's command for the browser, as a user runs it: scripts/run-web.sh
# builds the page, prints its address and serves it on 127.0.0.1 until
# stopped. Checks that the printed address serves the page and its program.
#   run_web_check.sh [PORT]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
port="${1:-8765}"
log="$(mktemp)"
setsid "$root/scripts/run-web.sh" "$port" >"$log" 2>&1 &
server=$!
trap 'kill -- -"$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$log"' EXIT
address=""
for _ in $(seq 1 600); do
  address="$(grep -m1 -o 'http://127\.0\.0\.1:[0-9]*/' "$log" || true)"
  [ -n "$address" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; echo "run-web.sh ended before it served" >&2; exit 1; }
  sleep 0.5
done
[ "$address" = "http://127.0.0.1:$port/" ] || { cat "$log" >&2; echo "no address printed" >&2; exit 1; }
/usr/bin/python3 - "$address" <<'PYTHON'
import sys, time, urllib.request
address = sys.argv[1]
for attempt in range(100):
    try:
        page = urllib.request.urlopen(address, timeout=5).read().decode()
        break
    except OSError:
        time.sleep(0.1)
else:
    sys.exit(f"nothing answers at {address}")
program = urllib.request.urlopen(address + "tamrel.js", timeout=5).read()
assert '<script src="tamrel.js">' in page, "the page does not load its program"
assert b"createTamrel" in program, "tamrel.js is not the program"
print(f"run-web.sh serves the page at {address}")
PYTHON
