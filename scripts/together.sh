# Sourced by the scripts that run independent checks side by side.
# together NAME...: runs each named function in the background, its output
# in a log of its own, waits for all, then prints each log under its name
# with how long it took; returns 1, naming them, when any failed.
# On a machine of few cores (fewer than TAMREL_TOGETHER_CORES, 8 unless set)
# they run one after another instead: side by side there they would only
# slow each other's waits for windows and browsers.
together() {
  local name logs side_by_side=1
  logs="$(mktemp -d)"
  declare -A job began ended
  [ "$(nproc)" -ge "${TAMREL_TOGETHER_CORES:-8}" ] || side_by_side=0
  for name in "$@"; do
    began[$name]=$SECONDS
    (set -e; "$name"; echo "took $((SECONDS - began[$name])) s") >"$logs/$name" 2>&1 &
    job[$name]=$!
    if [ "$side_by_side" -eq 0 ]; then
      wait "${job[$name]}" && ended[$name]=0 || ended[$name]=$?
    fi
  done
  local failed=()
  for name in "$@"; do
    if [ -z "${ended[$name]:-}" ]; then
      wait "${job[$name]}" && ended[$name]=0 || ended[$name]=$?
    fi
    [ "${ended[$name]}" -eq 0 ] || failed+=("$name")
  done
  for name in "$@"; do
    echo "== $name"
    cat "$logs/$name"
  done
  rm -rf "$logs"
  [ ${#failed[@]} -eq 0 ] || { echo "== failed: ${failed[*]}" >&2; return 1; }
}
