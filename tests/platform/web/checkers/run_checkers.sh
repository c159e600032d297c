#!/usr/bin/env bash
# The page as run-web.sh serves it (scripts/page_server.py: compressed,
# validated), held to Lighthouse and axe-core in Debian's Chromium
# (page_checks.mjs).
#   run_checkers.sh PAGE_FOLDER CHECKS_FOLDER
# CHECKS_FOLDER holds page_checks.mjs with its npm packages installed beside it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)"
page="$(realpath "$1")"
checks="$(realpath "$2")"
log="$(mktemp)"
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -f "$log"' EXIT
python3 -u "$root/scripts/page_server.py" "$page" 0 2>/dev/null >"$log" &
server=$!
address=""
for _ in $(seq 100); do
  address="$(grep -m1 -oE 'http://127\.0\.0\.1:[0-9]+/' "$log" || true)"
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || { echo "the page's server did not start" >&2; exit 1; }
node "$checks/page_checks.mjs" "${address}index.html"
