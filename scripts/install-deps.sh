#!/usr/bin/env bash
# Installs what Tamrel needs to build, run and test on Debian 12, when it is
# missing. Runs apt-get as root, or through sudo for another user.
set -euo pipefail

# Extra package names on the command line are installed too; after --only,
# those alone.
packages=(
  g++ cmake ninja-build pkg-config
  libfltk1.3-dev libstb-dev nlohmann-json3-dev libboost-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool valgrind strace
  libplplot-dev plplot-driver-cairo librsvg2-bin
  python3-dev pybind11-dev python3-numpy python3-pytest python3-networkx python3-matplotlib python3-shapely
  python3-setuptools python3-wheel python3-venv python3-pip
)
if [ "${1:-}" = "--only" ]; then
  shift
  packages=()
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "error: these packages are missing and sudo is not available: ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
