#!/usr/bin/env bash
# The installed library as another project meets it: the package's files
# installed from a build into a prefix of their own, a project outside the
# tree that finds them with find_package(Tamrel), links Tamrel::tamrel and
# computes a path.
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
cmake -S "$here/consumer" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/build" >/dev/null
LD_LIBRARY_PATH="$prefix/lib:${LD_LIBRARY_PATH:-}" "$work/build/shortest_path"
echo "consumer: find_package(Tamrel) found $prefix, linked Tamrel::tamrel and computed the path"
