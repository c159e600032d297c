#!/usr/bin/env bash
# The installed library as another project meets it: the package's files
# installed from a build into a prefix of their own, a project outside the
# tree that finds them with find_package(Tamrel), links Tamrel::tamrel and
# computes a path; and the example at the top of the installed header, run
# as it is written, gives the points its comment says.
#   consumer.sh PREFIX          a tree installed already (CI's)
#   consumer.sh --from BUILD    installs BUILD's library component first
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ "${1:-}" = "--from" ]; then
  prefix="$work/prefix"
  cmake --install "$2" --component library --prefix "$prefix" >/dev/null
else
  prefix="$1"
fi
for file in include/tamrel/tamrel.h; do
  [ -f "$prefix/$file" ] || { echo "consumer: $prefix/$file is not installed" >&2; exit 1; }
done
# The example is the header's first block of lines indented in its comment;
# its comment "// path->points: P; ..." becomes a print of the points.
header="$prefix/include/tamrel/tamrel.h"
example="$(awk '/^\/\/     /{found=1; print substr($0, 8); next} found{exit}' "$header")"
claimed="$(printf '%s\n' "$example" | sed -n 's|^ *// path->points: \([^;]*\);.*|\1|p')"
[ -n "$claimed" ] || { echo "consumer: the header's example names no points" >&2; exit 1; }
printf '%s\n' "$example" | grep -v '^#include' \
  | sed 's|^\( *\)// path->points: .*|\1printPoints(path->points);|' >"$work/header_example_body.inc"
cmake -S "$here/consumer" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DHEADER_EXAMPLE_DIR="$work" >/dev/null
cmake --build "$work/build" >/dev/null
export LD_LIBRARY_PATH="$prefix/lib:${LD_LIBRARY_PATH:-}"
"$work/build/shortest_path"
computed="$("$work/build/header_example")"
if [ "$computed" != "$claimed" ]; then
  echo "consumer: the header's example says the path runs over $claimed; it runs over ${computed:-nothing}" >&2
  exit 1
fi
echo "consumer: find_package(Tamrel) found $prefix, linked Tamrel::tamrel and computed the path"
