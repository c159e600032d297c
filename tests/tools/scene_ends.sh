#!/usr/bin/env bash
# Every way tamrel-scene can end, on the built binary as a shell runs it:
# each signal that ends a process, a file size limit, a disk that cannot keep
# the data, threads that cannot be started, standard output under two names,
# a study that streams its rows to a reader that stops early, and a study
# that is the same on every number of workers. Whatever the end, no temporary
# is left beside an output and an old file stays whole.
#   scene_ends.sh TAMREL_SCENE ENDED_BY FAILING_FSYNC_SHIM NO_THREADS_SHIM WORLD_MAKER NO_UNNAMED_FILES_SHIM
#                 OVERFLOWING_FSYNC_SHIM
set -uo pipefail
scene="$(realpath "$1")"
ended_by="$(realpath "$2")"
failing_fsync="$(realpath "$3")"
no_threads="$(realpath "$4")"
maker="$(realpath "$5")"
no_unnamed_files="$(realpath "$6")"
overflowing_fsync="$(realpath "$7")"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/scene_checks.sh"
cd "$folder" || exit 1
# A shim preloaded before a sanitized binary's runtime is fine for these
# checks; an address-space limit is not (the sanitizer reserves terabytes).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
sanitized=$(ldd "$scene" | grep -c libasan)

"$scene" --seed 7 --json seven.json || fail "the seed 7 scene"

# Each signal that ends a process by default and can be caught, the
# real-time ones to the last, while the tool waits for its world from a FIFO
# that nobody writes with both outputs open: the tool ends by that very
# signal, and no temporary is left, even where the file system makes no
# files without a name and the outputs' temporaries are named files.
# (SIGPIPE and SIGXFSZ are the tool's own: a failed write, said as one.)
mkfifo never.fifo
ending="HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 ALRM TERM STKFLT XCPU VTALRM PROF SYS IO PWR"
for number in $(for name in $ending; do kill -l "$name"; done) $(seq "$(kill -l RTMIN)" "$(kill -l RTMAX)"); do
  signal="SIG$(kill -l "$number")"
  for way in env "env LD_PRELOAD=$no_unnamed_files"; do
    how="$(timeout "$LIMIT" "$ended_by" "$number" 2 $way "$scene" --world never.fifo --json sig.json --png sig.png \
      2>/dev/null)" || fail "$signal ($way): the tool ended by '$how', expected signal $number"
    no_temporaries "$signal ($way)"
  done
done

# SIGKILL cannot be caught. With both outputs open, it leaves nothing where
# the file system makes files without a name, and the outputs' named
# temporaries, whole, where it does not; the old file stays whole.
cp seven.json killed.json
how="$(timeout "$LIMIT" "$ended_by" 9 2 "$scene" --world never.fifo --json killed.json --png killed.png 2>/dev/null)" \
  || fail "SIGKILL: the tool ended by '$how'"
[ "$(ls -A)" = "$(ls -A | grep -v -e '^\.killed\.json\.tmp-' -e '^\.killed\.png\.tmp-' -e '^killed\.png$')" ] \
  || fail "SIGKILL left $(ls -A | grep killed)"
cmp -s seven.json killed.json || fail "SIGKILL did not keep the old file whole"
how="$(timeout "$LIMIT" "$ended_by" 9 2 env LD_PRELOAD="$no_unnamed_files" "$scene" --world never.fifo \
  --json killed.json --png killed.png 2>/dev/null)" || fail "SIGKILL, named temporaries: the tool ended by '$how'"
left="$(find . -name '.killed.*' | sed -E 's/tmp-[A-Za-z0-9]{6}$/tmp-XXXXXX/' | sort | tr '\n' ' ')"
[ "$left" = "./.killed.json.tmp-XXXXXX ./.killed.png.tmp-XXXXXX " ] \
  || fail "SIGKILL with named temporaries left '$left', expected the outputs' two temporaries"
rm -f .killed.*
cmp -s seven.json killed.json && [ ! -e killed.png ] || fail "SIGKILL with named temporaries touched the outputs"

# SIGKILL as the outputs are put in place, sent by strace as the system call
# starts: a new file is linked into place at once, and killed before its link
# leaves nothing (it is never renamed); a file replaced is linked under a
# temporary name and renamed over the old one, and killed before the rename
# leaves the old file whole and that name, holding the new scene whole.
if command -v strace >/dev/null; then
  traced /dev/null -e trace=linkat -e inject=linkat:signal=KILL "$scene" --seed 8 --json fresh.json
  [ $? -eq 137 ] || fail "SIGKILL before the link did not end the tool"
  [ ! -e fresh.json ] || fail "SIGKILL before the link left the new file"
  no_temporaries "SIGKILL before the link of a new file"
  renames=rename,renameat,renameat2
  traced /dev/null -e trace=$renames -e inject=$renames:signal=KILL "$scene" --seed 8 --json fresh.json \
    || fail "a new file was renamed into place, not linked"
  no_temporaries "a new file linked into place"
  traced /dev/null -e trace=$renames -e inject=$renames:signal=KILL "$scene" --seed 8 --json killed.json
  [ $? -eq 137 ] || fail "SIGKILL before the rename did not end the tool"
  cmp -s seven.json killed.json || fail "SIGKILL before the rename did not keep the old file whole"
  left="$(find . -name '.killed.json.tmp-*')"
  [ "$(printf '%s\n' "$left" | grep -c .)" -eq 1 ] && grep -q '"seed": 8' "$left" && tail -c 2 "$left" | grep -q '}' \
    || fail "SIGKILL before the rename left '$left', expected the new scene whole under its temporary name"
  rm -f .killed.json.tmp-*
  # A signal that can be caught, in place of the rename: its handler removes
  # the temporary name, and the old file stays whole.
  traced /dev/null -e trace=$renames -e inject=$renames:error=EINTR:signal=TERM "$scene" --seed 8 \
    --json killed.json 2>/dev/null
  [ $? -eq 143 ] || fail "SIGTERM in place of the rename did not end the tool by it"
  cmp -s seven.json killed.json || fail "SIGTERM in place of the rename did not keep the old file whole"
  no_temporaries "SIGTERM in place of the rename"
else
  skip "SIGKILL as the outputs are put in place (strace is not installed)"
fi

# A stack overflow with the outputs' temporaries named: the handler runs on a
# stack of its own, removes them and ends the tool by SIGSEGV.
cp seven.json overflowed.json
LD_PRELOAD="$no_unnamed_files $overflowing_fsync" "$scene" --seed 8 --json overflowed.json 2>/dev/null
[ $? -eq 139 ] || fail "a stack overflow did not end the tool by SIGSEGV"
cmp -s seven.json overflowed.json || fail "a stack overflow did not keep the old file whole"
no_temporaries "a stack overflow"

# A file size limit: the write fails with its reason, the old file stays.
cp seven.json limited.json
expect 1 "File too large" bash -c "ulimit -f 10; '$scene' --seed 8 --json limited.json"
cmp -s seven.json limited.json || fail "a file size limit did not keep the old file whole"
no_temporaries "a file size limit"

# A disk that cannot keep the data: fsync fails, the old file stays.
cp seven.json unsynced.json
expect 1 "Input/output error" env LD_PRELOAD="$failing_fsync" "$scene" --seed 8 --json unsynced.json
cmp -s seven.json unsynced.json || fail "a failed fsync did not keep the old file whole"
no_temporaries "a failed fsync"

# Threads that cannot be started: a large world (a team by default) is
# built on the one thread there is, to the same scene.
"$maker" 1500 3 >large-world.json
"$scene" --world large-world.json --json large-one.json --threads 1 || fail "the large world on one thread"
expect 0 "" env LD_PRELOAD="$no_threads" "$scene" --world large-world.json --json large-shim.json \
  && { cmp -s large-one.json large-shim.json || fail "the world built without threads differs"; }
if [ "$sanitized" -eq 0 ]; then
  # Too little memory for a team of every core: a smaller team builds it.
  expect 0 "" bash -c "ulimit -v 150000; '$scene' --world large-world.json --json large-limited.json --threads 16" \
    && { cmp -s large-one.json large-limited.json || fail "the world built in little memory differs"; }
  # Too little address space for every thread's stack and allocator arena
  # (a 40 x 40 grid of squares needs about 120 MB on one thread): however
  # many threads are asked for, the world is built, the same.
  grid_of_squares 40 >grid-world.json
  "$scene" --world grid-world.json --json grid-free.json || fail "the grid world without a limit"
  for threads in 8 16; do
    expect 0 "" bash -c "ulimit -v 400000; '$scene' --world grid-world.json --json grid-$threads.json --threads $threads" \
      && { cmp -s grid-free.json "grid-$threads.json" || fail "the grid world on $threads threads in little memory differs"; }
  done
else
  skip "an address-space limit (the sanitizers reserve more than any limit)"
fi
no_temporaries "threads that cannot be started"

# Input that cannot be a world is refused at once, not once read to its end.
expect 2 "is a NUL byte" "$scene" --world /dev/zero --json zero.json
expect 2 "is a NUL byte" bash -c "printf '{\"polygons\": [\\0' | '$scene' --world - --json nul.json"
[ ! -e zero.json ] && [ ! -e nul.json ] || fail "input that is no world wrote a scene"

# Standard output is one output, whatever it is called.
for name in /dev/stdout /dev/fd/1 /proc/self/fd/1; do
  expect 2 "both write to standard output" bash -o pipefail -c "'$scene' --seed 1 --json - --png $name | cat >/dev/null"
done
expect 2 "both write to standard output" bash -c "'$scene' --seed 1 --json - --png redirected.png >redirected.png"
expect 2 "both write to standard output" bash -c "'$scene' --study 3 --csv - --plot /dev/stdout >study-out"
[ ! -s study-out ] || fail "refused outputs on standard output still wrote to it"
no_temporaries "standard output under two names"

# The study's rows stream: a reader that takes two lines and goes has them
# at once from a study of hours, and the tool then ends on the closed pipe.
first_two="$(timeout "$LIMIT" bash -c "'$scene' --study 10000000 --threads 1 --csv - 2>/dev/null | head -2")"
[ "$(printf '%s\n' "$first_two" | wc -l)" -eq 2 ] && [[ "$first_two" == seed,* ]] \
  || fail "the first two rows of a long study did not come at once: '$first_two'"
# So do rows to a pipe the tool opens by its name: the rows of 200 worlds
# are handed on batch by batch as they are made, not in one write at the
# end.
if command -v strace >/dev/null; then
  mkfifo batches.fifo
  cat batches.fifo >batches.csv &
  reader=$!
  timeout "$LIMIT" bash -c "$(declare -f traced); traced batches.trace -e trace=openat,write -e signal=none \
    '$scene' --study 200 --threads 1 --csv batches.fifo --quiet >/dev/null" || fail "the study into a named pipe"
  wait "$reader"
  writes=$(writes_to "$(awk '/batches\.fifo/ { print $NF }' batches.trace)" batches.trace | grep -c .)
  [ "$writes" -gt 1 ] && [ "$(wc -l <batches.csv)" -eq 201 ] \
    || fail "the rows of 200 worlds went to a named pipe in $writes writes"
else
  skip "the rows' writes to a named pipe (strace is not installed)"
fi

# Every number of workers makes the same study: rows, figure and summary
# (less its time line).
for threads in 1 8; do
  expect 0 "" bash -c "'$scene' --study 300 --placement random --threads $threads --csv rows-$threads.csv \
    --plot figure-$threads.png >/dev/null"
  "$scene" --study 300 --placement random --threads "$threads" | grep -v 'time:' >"summary-$threads.txt"
done
cmp -s rows-1.csv rows-8.csv || fail "the rows differ between one and eight workers"
cmp -s figure-1.png figure-8.png || fail "the figure differs between one and eight workers"
cmp -s summary-1.txt summary-8.txt || fail "the summary differs between one and eight workers"

# The summary, whole, for a study with a walk that would walk back although
# a route reaches its goal.
cat >expected-summary.txt <<'EOF'
tamrel-scene study: 4 worlds, seeds 3466 to 3469, random placement, 664x339

  greedy walk            worlds     share
  reached the goal            3    75.00%
  nowhere to go               0     0.00%
  would walk back             1    25.00%

  of the 1 failed walks, 0 had a goal that no route reaches

  arrivals: 3
  greedy length / shortest length: median 1.000, 90th percentile 1.189, maximum 1.189
  hops: greedy median 3 (mean 2.67), shortest median 3 (mean 3.33)

EOF
"$scene" --study 4 --seed 3466 --placement random | grep -v 'time:' >summary.txt
diff expected-summary.txt summary.txt >&2 || fail "the summary of seeds 3466 to 3469 differs (above)"

finish "scene ends"
