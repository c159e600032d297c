# Sourced by the checks that run Windows programs under Wine
# (check-windows-wine.sh, check-windows-scene.sh): a prefix of their own
# with one wineserver for the whole check, and the Windows names of files.

# start_wine PREFIX: makes a new prefix in the folder PREFIX, served by one
# wineserver kept running (-p) until end_wine, and returns once wineboot has
# finished making it. Every program after it finds the server ready.
start_wine() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  mkdir -p "$WINEPREFIX"
  # The server outlives this shell: it must not hold the check's output open.
  wineserver -p </dev/null >"$WINEPREFIX/wineserver.log" 2>&1 \
    || { echo "wine: wineserver -p failed: $(cat "$WINEPREFIX/wineserver.log")" >&2; return 1; }
  wineboot --init >"$WINEPREFIX/wineboot.log" 2>&1 \
    || { echo "wine: wineboot --init failed: $(cat "$WINEPREFIX/wineboot.log")" >&2; return 1; }
  # The Windows names below stand on Z:, which a new prefix maps to /.
  [ "$(readlink "$WINEPREFIX/dosdevices/z:")" = / ] \
    || { echo "wine: Z: is not / in $WINEPREFIX (it is '$(readlink "$WINEPREFIX/dosdevices/z:")')" >&2; return 1; }
}

# end_wine FOLDER: for the check's exit trap, also when it fails: ends the
# prefix's wineserver and every program it serves, waits for its end, then
# removes FOLDER (the prefix, or a folder holding it). Only the check's own
# shell does it: a background job's subshell killed before it has become its
# command runs the trap too, and must leave the server to the check.
end_wine() {
  [ "$BASHPID" = "$$" ] || return 0
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  rm -rf "$1"
}

# windows_path FILE: FILE's Windows name, its absolute name on Z: with
# backslashes, made without asking wineserver (which a busy machine may keep
# from answering). Fails, naming FILE, when FILE has no absolute name.
windows_path() {
  local absolute
  absolute="$(realpath -m -- "$1")" && [ "${absolute:0:1}" = / ] \
    || { echo "wine: no Windows name for '$1'" >&2; return 1; }
  printf 'Z:%s\n' "${absolute//\//\\}"
}
