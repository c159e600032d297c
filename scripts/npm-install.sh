#!/usr/bin/env bash
# Installs the npm packages that a package.json names into a folder of its
# own, with Node's npm (Debian's, installed when there is none); again only
# when the package.json has changed since the last install that worked.
#   npm-install.sh PACKAGE_JSON FOLDER
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
package="$1"
folder="$2"
installed="$folder/installed-package.json"
if [ -d "$folder/node_modules" ] && cmp -s "$package" "$installed"; then
  exit 0
fi
command -v npm >/dev/null || "$root/scripts/install-deps.sh" --only npm
mkdir -p "$folder"
rm -f "$installed"
cp "$package" "$folder/package.json"
# The system's certificate bundle, which holds any authority the machine adds
# (Debian's Node otherwise trusts only the ones it was built with).
bundle=/etc/ssl/certs/ca-certificates.crt
[ ! -f "$bundle" ] || export npm_config_cafile="$bundle"
(cd "$folder" && npm install --no-package-lock --no-audit --no-fund --loglevel=error >/dev/null)
cp "$package" "$installed"
