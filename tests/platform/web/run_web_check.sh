#!/usr/bin/env bash
# The README's command for the browser, as a user runs it: scripts/run-web.sh
# builds the page, prints its address and serves it on 127.0.0.1 until
# stopped. Checks that the printed address serves the page and its program.
#   run_web_check.sh [PORT]
# Without a port it takes one the system has free; one that another program
# takes first (checks of other trees run on the same machine) is given up
# for another, a few times.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
work="$(mktemp -d)"
server=""
trap '[ -z "$server" ] || { kill -- -"$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }; rm -rf "$work"' EXIT

free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# serve PORT: starts run-web.sh and reads its lines as they come, up to the
# server's saying that it listens (0); 1 when the port was taken, 2 when
# run-web.sh ended or printed nothing for ten minutes.
serve() {
  port=$1
  log="$work/log-$port"
  mkfifo "$work/out-$port"
  # Python writes the line that says it listens at once, not when its buffer fills.
  PYTHONUNBUFFERED=1 setsid "$root/scripts/run-web.sh" "$port" >"$work/out-$port" 2>&1 &
  server=$!
  exec 3<"$work/out-$port"
  address=""
  while IFS= read -r -t 600 -u 3 line; do
    echo "$line" >>"$log"
    case "$line" in
      "Tamrel in a browser: "*) address="${line#Tamrel in a browser: }" ;;
      "Serving HTTP on "*)
        # The server's later lines (a line for each request) go on to the log.
        cat <&3 >>"$log" &
        return 0 ;;
    esac
  done
  exec 3<&-
  kill -- -"$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=""
  if grep -q "Address already in use" "$log"; then
    return 1
  fi
  return 2
}

status=1
for _ in 1 2 3 4 5; do
  status=0
  serve "${1:-$(free_port)}" || status=$?
  [ "$status" -eq 1 ] && [ -z "${1:-}" ] || break
done
[ "$status" -eq 0 ] || { cat "$log" >&2; echo "run-web.sh ended or fell silent before it served" >&2; exit 1; }
[ "$address" = "http://127.0.0.1:$port/" ] || { cat "$log" >&2; echo "no address printed" >&2; exit 1; }
/usr/bin/python3 - "$address" <<'PYTHON'
import sys, urllib.request
address = sys.argv[1]
page = urllib.request.urlopen(address, timeout=180).read().decode()
program = urllib.request.urlopen(address + "tamrel.js", timeout=180).read()
assert '<script defer src="tamrel.js">' in page, "the page does not load its program, deferred"
assert b"createTamrel" in program, "tamrel.js is not the program"
print(f"run-web.sh serves the page at {address}")
PYTHON
