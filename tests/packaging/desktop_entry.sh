#!/usr/bin/env bash
# What the build installs for the desktop's menu: the entry, with one main
# category (a menu files an entry of two under both), and its icon as the
# SVG and as a PNG of each usual size, in the hicolor theme where the
# entry's Icon= name is looked for.
#   desktop_entry.sh BUILD_FOLDER
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
  echo "desktop entry: $*" >&2
  exit 1
}

entry="$prefix/share/applications/tamrel.desktop"
[ -f "$entry" ] || fail "no tamrel.desktop installed"
# The main categories that freedesktop.org's desktop menus file entries under.
main="AudioVideo Audio Video Development Education Game Graphics Network Office Science Settings System Utility"
categories="$(sed -n 's/^Categories=//p' "$entry" | tr ';' ' ')"
mains=0
for category in $categories; do
  [[ " $main " == *" $category "* ]] && mains=$((mains + 1))
done
[ "$mains" -eq 1 ] || fail "Categories=$categories holds $mains main categories, not one"

icon="$(sed -n 's/^Icon=//p' "$entry")"
theme="$prefix/share/icons/hicolor"
[ -f "$theme/scalable/apps/$icon.svg" ] || fail "no scalable $icon.svg"
for size in 16 22 24 32 48 64 128 256; do
  png="$theme/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${size}x${size} $icon.png"
  # A PNG's signature, then its header's width and height.
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$png is not a PNG"
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4,
    $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$width" -eq "$size" ] && [ "$height" -eq "$size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done
echo "desktop entry: one main category, the icon as SVG and at 8 sizes"
