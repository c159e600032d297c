# Sourced by the scripts that run independent checks side by side.
# together NAME...: runs each named function in the background, its output
# in a log of its own, waits for all, then prints each log under its name
# with how long it took; returns 1, naming them, when any failed.
together() {
  local name logs
  logs="$(mktemp -d)"
  declare -A job began
  for name in "$@"; do
    began[$name]=$SECONDS
    (set -e; "$name"; echo "took $((SECONDS - began[$name])) s") >"$logs/$name" 2>&1 &
    job[$name]=$!
  done
  local failed=()
  for name in "$@"; do
    wait "${job[$name]}" || failed+=("$name")
  done
  for name in "$@"; do
    echo "== $name"
    cat "$logs/$name"
  done
  rm -rf "$logs"
  [ ${#failed[@]} -eq 0 ] || { echo "== failed: ${failed[*]}" >&2; return 1; }
}
