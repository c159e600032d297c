# The helpers of the shell tests of tamrel-scene, sourced by each: counts of
# failed and skipped cases, a folder of the test's own, a case that runs a
# command under a time limit and checks its exit code and message, and checks
# of what a run left behind.
failures=0
skipped=0
LIMIT=60

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

skip() {
  echo "skipped: $*" >&2
  skipped=$((skipped + 1))
}

# The test works in a folder of its own (in $folder), removed at its end.
work_in_scratch_folder() {
  folder="$(mktemp -d)"
  trap 'rm -rf "$folder"' EXIT
  cd "$folder" || exit 1
}

# expect CODE TEXT COMMAND...: the command (stderr kept in err) exits with CODE
# and its message holds TEXT (anything, when TEXT is empty).
expect() {
  local code="$1" text="$2"
  shift 2
  timeout "$LIMIT" "$@" 2>err
  local got=$?
  [ "$got" -eq "$code" ] || { fail "'$*' exited with $got, expected $code: $(cat err)"; return 1; }
  [ -z "$text" ] || grep -qF -- "$text" err || { fail "'$*' said '$(cat err)', expected '$text'"; return 1; }
}

no_temporaries() {
  local left
  left="$(find . -name '.*.tmp-*')"
  [ -z "$left" ] || { fail "$1 left temporaries: $left"; rm -f $left; }
}

# grid_of_squares N: a world of N x N squares of 6 units, 17 apart, its JSON
# several megabytes once built from N = 20 on.
grid_of_squares() {
  local i j x y first=1
  printf '{"polygons": ['
  for ((i = 0; i < $1; i++)); do
    for ((j = 0; j < $1; j++)); do
      x=$((-345 + i * 17)) y=$((-345 + j * 17))
      [ $first = 1 ] || printf ','
      first=0
      printf '[[%d,%d],[%d,%d],[%d,%d],[%d,%d]]' $x $y $((x + 6)) $y $((x + 6)) $((y + 6)) $x $((y + 6))
    done
  done
  printf ']}\n'
}

# traced TRACE STRACE_OPTIONS... COMMAND...: the command under strace, its
# system calls written to TRACE. LeakSanitizer cannot work under ptrace: a
# sanitized binary runs without it there.
traced() {
  local trace="$1"
  shift
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -qq -o "$trace" "$@"
}

# writes_to FD TRACE: the sizes of the writes to the descriptor in a trace,
# one a line.
writes_to() {
  awk -v fd="$1" 'index($0, "write(" fd ", ") == 1 { print $NF }' "$2"
}

# open_temporaries PID: how many temporary outputs the process holds open in
# the current folder: files without a name (which /proc shows as
# "FOLDER/#INODE (deleted)") or named ones (".NAME.tmp-XXXXXX").
open_temporaries() {
  local here link target count=0
  here="$(pwd -P)"
  for link in /proc/"$1"/fd/*; do
    target="$(readlink "$link" 2>/dev/null)" || continue
    case "$target" in
      "$here/#"*" (deleted)" | "$here"/.*.tmp-*) count=$((count + 1)) ;;
    esac
  done
  echo "$count"
}

# finish NAME: the test's last line, and its exit code.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$1: $failures failed" >&2
    exit 1
  fi
  echo "$1: passed ($skipped skipped)"
}
