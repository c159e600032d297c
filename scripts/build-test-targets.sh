#!/usr/bin/env bash
# Builds targets of the test preset's build (build/test), configuring it
# first. Scripts that run at the same time (CI runs several) take turns here,
# so that no two configure or build that folder at once.
#   build-test-targets.sh TARGET...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mkdir -p "$root/build"
cd "$root"
exec flock "$root/build/.test-preset.lock" \
  bash -c 'cmake --preset test >/dev/null && cmake --build --preset test --target "$@" >/dev/null' build-test-targets "$@"
