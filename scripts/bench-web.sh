#!/usr/bin/env bash
# The web page's speed and size in headless Chromium, beside the native
# frame of the same world in the same run, and a drag on the largest world
# the page takes (bench/web_bench.py). Builds the
# page and the benchmarks, installing what is missing. --runs N (default 10).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build-web.sh" >/dev/null
"$root/scripts/install-deps.sh" chromium fonts-liberation python3 python3-pil
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench --target tamrel_bench tamrel_facts tamrel_world_maker >/dev/null
exec /usr/bin/python3 bench/web_bench.py build/web build/bench/bench/tamrel_bench build/bench/tools/tamrel_facts \
  build/bench/bench/tamrel_world_maker "$@"
