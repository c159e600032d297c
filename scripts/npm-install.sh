#!/usr/bin/env bash
# Installs the npm packages that a package.json names into a folder of its
# own, with Node's npm (Debian's, installed when there is none); again only
# when the package.json (or its lock file, or its .npmrc) has changed since
# the last install that worked. An .npmrc beside the package.json holds
# options of its install. A package-lock.json beside them pins every package
# underneath too: the install is then `npm ci`, exactly the locked tree.
#   npm-install.sh PACKAGE_JSON FOLDER
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
package="$1"
folder="$2"
source_folder="$(dirname "$package")"
lock="$source_folder/package-lock.json"
installed="$folder/installed"
# What the install was made from, in one file to compare.
wanted="$(cat "$package" "$lock" "$source_folder/.npmrc" 2>/dev/null || true)"
if [ -d "$folder/node_modules" ] && [ -f "$installed" ] && [ "$(cat "$installed")" = "$wanted" ]; then
  exit 0
fi
command -v npm >/dev/null || "$root/scripts/install-deps.sh" --only npm
mkdir -p "$folder"
rm -f "$installed" "$folder/installed-package.json" "$folder/package-lock.json" "$folder/.npmrc"
cp "$package" "$folder/package.json"
# The system's certificate bundle, which holds any authority the machine adds
# (Debian's Node otherwise trusts only the ones it was built with).
bundle=/etc/ssl/certs/ca-certificates.crt
[ ! -f "$bundle" ] || export npm_config_cafile="$bundle"
quiet=(--no-audit --no-fund --loglevel=error)
[ ! -f "$source_folder/.npmrc" ] || cp "$source_folder/.npmrc" "$folder/.npmrc"
if [ -f "$lock" ]; then
  cp "$lock" "$folder/package-lock.json"
  (cd "$folder" && npm ci "${quiet[@]}" >/dev/null)
else
  (cd "$folder" && npm install --no-package-lock "${quiet[@]}" >/dev/null)
fi
printf '%s' "$wanted" >"$installed"
