#!/usr/bin/env bash
# Runs a command of this project on a brand-new Debian 12, as a newcomer's
# machine has it: a minimal root (apt and git, nothing else) made with
# mmdebstrap, the committed HEAD cloned into it (uncommitted changes stay out,
# as in a clean checkout), and the command run there as root, in a mount
# namespace of its own so that nothing mounted for it is seen outside.
# Nothing installed on this machine leaks in: a missing install step fails.
#
#   scripts/fresh-root.sh [COMMAND...]        default: ./scripts/test.sh
#
# Needs root on Debian 12 (mmdebstrap is installed when missing). Kept between
# runs under ${XDG_CACHE_HOME:-~/.cache}/tamrel-fresh-root: the minimal root
# as a tarball, made again after a day, and the packages apt downloads (only
# the downloads: each root installs what it needs itself). TAMREL_KEEP_ROOT=1
# keeps the run's root for a look afterwards. Exits with the command's exit
# code, or 2 when the root cannot be made.
set -uo pipefail
project="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ $# -gt 0 ] || set -- ./scripts/test.sh

fail() {
  echo "fresh-root: $*" >&2
  exit 2
}

[ "$(id -u)" -eq 0 ] || fail "needs root (it makes a root file system and mounts into it)"
git -C "$project" rev-parse --verify -q HEAD >/dev/null || fail "$project has no commit to clone"
if ! command -v mmdebstrap >/dev/null; then
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap; } \
    >/dev/null 2>&1 || fail "cannot install mmdebstrap"
fi

cache="${XDG_CACHE_HOME:-$HOME/.cache}/tamrel-fresh-root"
base="$cache/bookworm-minimal.tar"
downloads="$cache/apt-archives"
mkdir -p "$cache" "$downloads/partial" || fail "cannot make $cache"
if [ ! -s "$base" ] || [ -n "$(find "$base" -mmin +1440)" ]; then
  echo "fresh-root: making a minimal Debian 12 root (about a minute)" >&2
  mmdebstrap --quiet --format=tar --variant=apt --include=git,ca-certificates bookworm "$base.new" \
    >/dev/null 2>"$cache/mmdebstrap.log" || fail "mmdebstrap failed; see $cache/mmdebstrap.log"
  mv "$base.new" "$base"
fi

work="$(mktemp -d /tmp/tamrel-fresh-root.XXXXXX)" || fail "cannot make a folder in /tmp"
root="$work/root"
mkdir "$root" && tar -xf "$base" -C "$root" || fail "cannot unpack the root"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# An installed Debian names localhost in /etc/hosts; a minimal root has none.
[ -e "$root/etc/hosts" ] || printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
# The machine's own certificate authorities (a network proxy's, say), as its
# resolv.conf: the root needs them to reach the package registries over
# HTTPS. The root's ca-certificates adds them to its bundle before the
# command runs.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi
git clone -q --no-local "$project" "$root/root/project" || fail "cannot clone $project"

# Two runs at once share no download folder: the second downloads its own.
exec 9>"$cache/apt-archives.lock"
flock -n 9 || downloads="$root/var/cache/apt/archives"

echo "fresh-root: running '$*' in a brand-new Debian 12 root" >&2
command="$(printf '%q ' "$@")"
unshare --mount --propagation private -- bash -c '
  root=$1 downloads=$2 command=$3
  for point in proc sys dev dev/pts dev/shm; do
    mkdir -p "$root/$point" && mount --rbind "/$point" "$root/$point" || exit 2
  done
  if [ "$downloads" != "$root/var/cache/apt/archives" ]; then
    mount --bind "$downloads" "$root/var/cache/apt/archives" || exit 2
  fi
  exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "update-ca-certificates >/dev/null 2>&1; cd /root/project && $command"
' fresh-root "$root" "$downloads" "$command"
status=$?

if [ "${TAMREL_KEEP_ROOT:-0}" = 1 ]; then
  echo "fresh-root: the root is kept at $root" >&2
elif grep -q " $work/" /proc/self/mountinfo; then
  echo "fresh-root: something is still mounted under $work; left in place" >&2
else
  rm -rf "$work"
fi
exit "$status"
