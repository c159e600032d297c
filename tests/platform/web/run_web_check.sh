#!/usr/bin/env bash
# The README's command for the browser, as a user runs it: scripts/run-web.sh
# builds the page, prints its address and serves it on 127.0.0.1 until
# stopped. Checks that the printed address serves the page and its program
# as a real host does: each file with its type, the page's text, scripts and
# WebAssembly gzip-compressed for a browser that takes it and whole for one
# that does not, validated (an ETag, answered 304 when asked again), and
# nothing outside the page's folder.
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
/usr/bin/python3 - "$address" "$root/build/web" <<'PYTHON'
import gzip, os, sys, urllib.error, urllib.request
address, folder = sys.argv[1], sys.argv[2]


def fetch(path, **headers):
    request = urllib.request.Request(address + path, headers=headers)
    try:
        with urllib.request.urlopen(request, timeout=180) as answer:
            return answer.status, answer.headers, answer.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, error.read()


status, _, page = fetch("")
assert status == 200 and b'<script defer src="tamrel.js">' in page, "the page does not load its program, deferred"
for name, kind, compressed in (("index.html", "text/html; charset=utf-8", True),
                               ("tamrel.css", "text/css; charset=utf-8", True),
                               ("tamrel.js", "text/javascript; charset=utf-8", True),
                               ("tamrel-page.js", "text/javascript; charset=utf-8", True),
                               ("tamrel.wasm", "application/wasm", True),
                               ("tamrel.png", "image/png", False)):
    with open(os.path.join(folder, name), "rb") as whole:
        wanted = whole.read()
    status, headers, body = fetch(name, **{"Accept-Encoding": "br;q=0, gzip"})
    got = gzip.decompress(body) if headers.get("Content-Encoding") == "gzip" else body
    assert status == 200 and got == wanted, f"{name}: {status}, not the file"
    assert headers.get("Content-Type") == kind, f"{name}: {headers.get('Content-Type')}"
    assert (headers.get("Content-Encoding") == "gzip") == compressed, f"{name}: {headers.get('Content-Encoding')}"
    assert not compressed or headers.get("Vary") == "Accept-Encoding", f"{name}: Vary {headers.get('Vary')}"
    assert headers.get("Cache-Control") == "no-cache" and headers.get("ETag"), f"{name}: not validated"
    again, _, nothing = fetch(name, **{"Accept-Encoding": "gzip", "If-None-Match": headers["ETag"]})
    assert again == 304 and nothing == b"", f"{name}: asked again, {again}"
    status, headers, body = fetch(name)
    assert status == 200 and body == wanted and "Content-Encoding" not in headers, f"{name}: not whole without gzip"
    if name == "tamrel.wasm":
        print(f"tamrel.wasm: {len(wanted)} bytes, {len(gzip.compress(wanted))} gzipped")
assert fetch("no-such-file.js")[0] == 404, "a missing file is not 404"
assert fetch("%2e%2e/%2e%2e/etc/passwd")[0] == 404, "a file outside the page's folder is served"
assert fetch("index.html?world=x")[2] == page, "a query changes the page"
print(f"run-web.sh serves the page at {address}, compressed and validated")
PYTHON
