#!/usr/bin/env bash
# Builds the web page (scripts/build-web.sh) and serves it on this machine
# only until interrupted, as a real host serves it: compressed, validated
# (scripts/page_server.py, with Python's standard library). The port is the
# first argument (default 8000).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${1:-8000}"
"$root/scripts/build-web.sh"
"$root/scripts/install-deps.sh" --only python3
echo "Tamrel in a browser: http://127.0.0.1:$port/"
exec python3 "$root/scripts/page_server.py" "$root/build/web" "$port"
