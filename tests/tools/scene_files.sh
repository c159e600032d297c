#!/usr/bin/env bash
# tamrel-scene's inputs and outputs as a shell hands them over: pipes and
# redirections, devices, FIFOs, symlinks, the same file under two names, a
# full disk and a signal in the middle of the work. Each case runs the built
# binary under a time limit, so that a hang fails instead of waiting.
#   scene_files.sh TAMREL_SCENE NO_UNNAMED_FILES_SHIM
# Cases that need root (device nodes of their own, a small tmpfs) say so and
# are skipped without it; the machine's own devices are never a target.
set -uo pipefail
scene="$(realpath "$1")"
no_unnamed_files="$(realpath "$2")"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/scene_checks.sh"
cd "$folder" || exit 1
# A shim preloaded before a sanitized binary's runtime is fine for these
# checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

is_png() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]
}

echo '{"polygons": [[[-20,-20],[20,-20],[20,20],[-20,20]]]}' >square.json
"$scene" --seed 7 --json seven.json || fail "the seed 7 scene"

# Standard input: a pipe, a redirected file and a terminal, each read to its
# end; malformed input on a pipe refused at once.
expect 0 "" bash -c "cat square.json | '$scene' --world - --json piped.json" \
  && { grep -q '"polygons"' piped.json || fail "a piped world wrote no scene"; }
expect 0 "" "$scene" --world - --json redirected.json <square.json \
  && { cmp -s piped.json redirected.json || fail "a redirected world differs from the piped one"; }
printf '%s\n\004' "$(cat square.json)" | timeout "$LIMIT" script -qec "'$scene' --world - --json typed.json" /dev/null >/dev/null
cmp -s piped.json typed.json || fail "a world typed on a terminal differs from the piped one"
expect 2 "malformed JSON" bash -c "echo '{\"polygons\": [' | '$scene' --world - --json bad.json"
[ ! -e bad.json ] || fail "malformed input wrote a scene"

# Standard output: the JSON and the study's rows; a full disk and a closed
# pipe are failures that say so.
expect 0 "" bash -c "'$scene' --seed 7 --json - >stdout.json" \
  && { cmp -s seven.json stdout.json || fail "--json - differs from --json FILE"; }
expect 0 "greedy walk" bash -c "'$scene' --study 3 --csv - >rows.csv" \
  && { head -1 rows.csv | grep -q '^seed,start,goal' || fail "--csv - wrote no rows"; }
[ "$(wc -l <rows.csv)" -eq 4 ] || fail "--csv - wrote $(wc -l <rows.csv) lines, expected a header and 3 rows"
expect 1 "No space left on device" bash -c "'$scene' --seed 7 --json - >/dev/full"
expect 1 "No space left on device" bash -c "'$scene' --study 3 --csv - >/dev/full"
for words in "--seed 3" "--study 3" "--help" "--version"; do
  expect 1 "No space left on device" bash -c "'$scene' $words >/dev/full"
done
# A pipe whose reader has gone: opened for both ends, then the reading end
# closed, so that the first write fails however fast the tool is.
mkfifo closed.fifo
exec 3<>closed.fifo 4>closed.fifo 3<&-
expect 1 "Broken pipe" bash -c "'$scene' --seed 7 --json - >&4"
exec 4>&-

# Outputs go out in large writes, to a file and to standard output: every
# write of an output but its last carries at least a mebibyte. (The file's
# descriptor is the one its unnamed file was opened on; a sanitizer writes
# on descriptors of its own.)
if command -v strace >/dev/null; then
  grid_of_squares 20 >writes-world.json
  for output in writes.json -; do
    traced writes.trace -e trace=openat,write -e signal=none \
      "$scene" --world writes-world.json --quiet --json "$output" >writes-stdout.json \
      || fail "the scene written under strace (--json $output)"
    fd=1
    [ "$output" = - ] || fd=$(awk '/O_TMPFILE/ { print $NF }' writes.trace)
    read -r small writes < <(writes_to "$fd" writes.trace \
      | awk -v least=1048576 'NR > 1 && last < least { small++ } { last = $1 } END { print small + 0, NR }')
    [ "$writes" -ge 6 ] && [ "$small" -eq 0 ] \
      || fail "--json $output of 6.9 MB went out in $writes writes, $small of them small before the last"
  done
else
  skip "the size of writes (strace is not installed)"
fi

# Outputs that are not regular files are written in place, never replaced.
mkfifo out.fifo
timeout "$LIMIT" cat out.fifo >from-fifo.json &
expect 0 "" "$scene" --seed 7 --json out.fifo
wait
[ -p out.fifo ] || fail "the FIFO was replaced"
cmp -s seven.json from-fifo.json || fail "the FIFO's reader got something else"
ln -s /proc/self/fd/1 standard-output
expect 0 "" bash -c "'$scene' --seed 7 --png standard-output | cat >piped.png" \
  && { is_png piped.png || fail "a PNG to a link to standard output did not reach the pipe"; }
[ -L standard-output ] || fail "the link to standard output was replaced"
if [ "$(id -u)" -eq 0 ]; then
  mknod null c 1 3 && mknod full c 1 7
  expect 0 "" "$scene" --seed 7 --json null
  expect 0 "" "$scene" --seed 7 --png null
  [ -c null ] || fail "the device node was replaced"
  expect 1 "No space left on device" "$scene" --seed 7 --json full
  [ -c full ] || fail "the full device was replaced"
else
  skip "device nodes as outputs (mknod needs root)"
fi

# What a written file carries, the same whether it was written without a
# name and linked into place or, where the file system makes no such file,
# as a named temporary renamed over the target: a new file's mode from the
# umask; a replaced file's mode, its setuid, setgid and sticky bits too, and
# its owner and group when root rewrites another user's file; the file at
# the end of a relative symlink in another folder and of a chain of links as
# long as the system follows. `way` runs the tool, `how` names the way.
what_a_file_carries() {
  local way="$1" how="$2" mask expected mode hop
  mkdir "carried-$how" && cd "carried-$how" || return
  for mask in 022 027 077 002 000; do
    expected=$(printf '%o' $((0666 & ~8#$mask)))
    expect 0 "" bash -c "umask $mask; $way '$scene' --seed 7 --json new-$mask.json"
    [ "$(stat -c %a "new-$mask.json")" = "$expected" ] \
      || fail "$how: a new file under umask $mask has mode $(stat -c %a "new-$mask.json"), expected $expected"
  done
  for mode in 600 640 755 4755 2755 1755 6710 7777; do
    cp ../seven.json "mode-$mode.json" && chmod "$mode" "mode-$mode.json"
    expect 0 "" $way "$scene" --seed 8 --json "mode-$mode.json"
    [ "$(stat -c %a "mode-$mode.json")" = "$mode" ] \
      || fail "$how: a file of mode $mode became $(stat -c %a "mode-$mode.json")"
    grep -q '"seed": 8' "mode-$mode.json" || fail "$how: the file of mode $mode was not replaced"
  done
  if [ "$(id -u)" -eq 0 ]; then
    cp ../seven.json theirs.json && chown nobody:nogroup theirs.json && chmod 6754 theirs.json
    expect 0 "" $way "$scene" --seed 8 --json theirs.json
    [ "$(stat -c '%U:%G %a' theirs.json)" = "nobody:nogroup 6754" ] \
      || fail "$how: root rewrote nobody's file of mode 6754 to $(stat -c '%U:%G %a' theirs.json)"
  else
    skip "$how: another user's file rewritten (giving a file away needs root)"
  fi
  mkdir links data && cp ../seven.json data/target.json && ln -s ../data/target.json links/link.json
  expect 0 "" $way "$scene" --seed 8 --json links/link.json
  [ -L links/link.json ] && [ "$(ls links)" = link.json ] || fail "$how: the relative link was replaced: $(ls -l links)"
  grep -q '"seed": 8' data/target.json || fail "$how: the file a relative link in another folder names was not replaced"
  # hop-N names the file through N links; the system follows 40 at most.
  cp ../seven.json hop-0
  for hop in $(seq 41); do ln -s "hop-$((hop - 1))" "hop-$hop"; done
  expect 0 "" $way "$scene" --seed 8 --json hop-40
  grep -q '"seed": 8' hop-0 || fail "$how: the file at the end of 40 links was not replaced"
  expect 2 "Too many levels of symbolic links" $way "$scene" --seed 9 --json hop-41
  ! grep -q '"seed": 9' hop-0 || fail "$how: 41 links were followed"
  no_temporaries "$how: the files written"
  cd ..
}
what_a_file_carries env "unnamed"
what_a_file_carries "env LD_PRELOAD=$no_unnamed_files" "named"

# One file under two names is refused before anything is written.
cp seven.json same.json
ln same.json hard-link.json
ln -s same.json soft-link.json
for second in ./same.json hard-link.json soft-link.json "$folder/same.json"; do
  expect 2 "name the same file" "$scene" --seed 8 --png same.json --json "$second"
  cmp -s seven.json same.json || fail "same.json changed under a second name $second"
done
expect 2 "name the same file" "$scene" --study 3 --csv same.json --plot ./same.json
cmp -s seven.json same.json || fail "same.json changed under --csv and --plot"

# An output that cannot be written is found before any work: the world comes
# from a FIFO that nobody writes, so the tool would wait if it read it first.
mkfifo never.fifo
expect 2 "No such file or directory" "$scene" --world never.fifo --json missing/out.json
expect 2 "Is a directory" "$scene" --world never.fifo --png .
expect 2 "No such file or directory" "$scene" --study 3 --plot missing/study.png
expect 2 "Is a directory" "$scene" --world . --json unread.json
expect 2 "No such file or directory" "$scene" --world unread.json --json out.json

# The longest name a file may have is still an output's name.
long="$(printf 'n%.0s' $(seq 250)).json"
expect 0 "" "$scene" --seed 7 --json "$long" && { cmp -s seven.json "$long" || fail "the long-named file differs"; }
# A file replaced under a name of 244 to 255 bytes: the temporary beside it,
# whose name carries a prefix and a suffix, must still fit the file
# system's limit, with an unnamed file and without.
"$scene" --seed 8 --json eight.json || fail "the seed 8 scene"
for way in env "env LD_PRELOAD=$no_unnamed_files"; do
  for length in $(seq 244 255); do
    name="$(printf 'r%.0s' $(seq $((length - 5)))).json"
    cp eight.json "$name"
    expect 0 "" $way "$scene" --seed 7 --json "$name" \
      && { cmp -s seven.json "$name" || fail "the file of a $length-byte name, replaced ($way), differs"; }
    rm -f "$name"
  done
done
no_temporaries "the outputs so far"

# world_fifo_opened FIFO: starts a writer that opens FIFO to write, an open
# that returns once the tool has opened it to read (which it does only after
# it has opened its outputs), and says so; from then on what is written to
# $writer_input goes into the FIFO. True once the writer has said so; the
# writer gives up after LIMIT seconds.
world_fifo_opened() {
  local said=""
  coproc writer { timeout "$LIMIT" bash -c 'exec 3>"$0" && echo opened && exec cat >&3' "$1"; }
  writer_pid=$writer_PID writer_input=${writer[1]}
  read -r said <&"${writer[0]}"
  [ "$said" = opened ]
}

# world_fifo_closed: ends the world's text and waits for the writer.
world_fifo_closed() {
  exec {writer_input}>&-
  wait "$writer_pid"
}

# SIGTERM and SIGINT remove the temporaries and end the tool as the signal
# does: once while it waits for its world with both outputs open, once in the
# middle of writing a large scene into a FIFO that nobody reads.
for signal in TERM INT; do
  env --default-signal=INT "$scene" --world never.fifo --json sig.json --png sig.png 2>/dev/null &
  pid=$!
  if world_fifo_opened never.fifo; then
    [ "$(open_temporaries "$pid")" -ge 2 ] || fail "the outputs were not open when the world was opened"
  else
    fail "the tool never opened its world"
  fi
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  world_fifo_closed
  expected=$([ "$signal" = TERM ] && echo 143 || echo 130)
  [ "$status" -eq "$expected" ] || fail "SIG$signal ended the tool with $status, expected $expected"
  no_temporaries "SIG$signal while waiting for the world"
done
grid_of_squares 20 >grid.json
mkfifo stalled.fifo
exec 5<>stalled.fifo
"$scene" --world grid.json --png stalled.png --json stalled.fifo 2>/dev/null &
pid=$!
# Its first byte in the pipe: the tool is writing, and the scene, megabytes,
# is far more than the pipe holds, so it cannot have finished.
IFS= read -r -N 1 -t "$LIMIT" -u 5 first || fail "the tool never wrote into the FIFO"
[ "$first" = "{" ] || fail "the scene in the FIFO began with '$first', not '{'"
kill -s TERM "$pid"
wait "$pid"
[ $? -eq 143 ] || fail "SIGTERM in the middle of a write did not end the tool with 143"
exec 5<&-
no_temporaries "SIGTERM in the middle of a write"
[ ! -e stalled.png ] || fail "an interrupted run put its picture in place"

# A target that turns into a folder while the tool works, a file before or
# none: the output cannot be put in place, the tool says why, and nothing is
# left beside it, whether the output was written without a name or named.
for way in env "env LD_PRELOAD=$no_unnamed_files"; do
  for before in file none; do
    [ $before = file ] && cp seven.json turned.json
    mkfifo turned-world.fifo
    $way "$scene" --world turned-world.fifo --json turned.json 2>turned-err &
    pid=$!
    if world_fifo_opened turned-world.fifo; then
      [ "$(open_temporaries "$pid")" -ge 1 ] || fail "the output was not open when the world was opened ($way)"
      rm -f turned.json && mkdir turned.json && touch turned.json/inside
      cat square.json >&"$writer_input"
    else
      fail "the tool never opened its world ($way, $before before)"
      kill "$pid"
    fi
    world_fifo_closed
    wait "$pid"
    status=$?
    [ $status -eq 1 ] && grep -q "cannot put turned.json in place: Is a directory" turned-err \
      || fail "a target turned folder ($way, $before before) ended with $status: $(cat turned-err)"
    no_temporaries "a target turned folder ($way, $before before)"
    rm -rf turned.json turned-world.fifo
  done
done

# A full disk: a small file system of its own, in a mount namespace of its
# own. The old figure and the old scene stay whole, nothing is left beside.
if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
  cp seven.json small-old.json
  "$scene" --study 3 --plot small-old.png >/dev/null || fail "the small study"
  unshare --mount --propagation private bash -c '
    scene=$1
    mkdir small && mount -t tmpfs -o size=256k tmpfs small || exit 3
    cp small-old.json small/scene.json && cp small-old.png small/figure.png
    dd if=/dev/zero of=small/filler bs=4k 2>/dev/null
    for command in "--study 20 --plot small/figure.png" "--seed 7 --json small/scene.json" \
                   "--study 20 --csv small/rows.csv"; do
      timeout 60 "$scene" $command 2>err
      code=$?
      [ $code -eq 1 ] || { echo "FAILED: a full disk under $command exited with $code" >&2; exit 1; }
      grep -q "No space left on device" err || { echo "FAILED: a full disk under $command said: $(cat err)" >&2; exit 1; }
    done
    cmp -s small-old.png small/figure.png || { echo "FAILED: the old figure was not kept whole" >&2; exit 1; }
    cmp -s small-old.json small/scene.json || { echo "FAILED: the old scene was not kept whole" >&2; exit 1; }
    [ -z "$(ls -A small | grep -v -e filler -e scene.json -e figure.png)" ] \
      || { echo "FAILED: a full disk left $(ls -A small)" >&2; exit 1; }
  ' full-disk "$scene" || fail "a full disk (above)"
else
  skip "a full disk (a tmpfs of its own needs root and a mount namespace)"
fi

# A read-only file system refuses the output as a folder without the right
# to write does: exit 2, the system's words, the old file as it was.
if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
  unshare --mount --propagation private bash -c '
    scene=$1
    mkdir frozen && mount -t tmpfs -o size=1m tmpfs frozen || exit 3
    cp seven.json frozen/scene.json && mount -o remount,ro frozen || exit 3
    for command in "--seed 7 --json frozen/scene.json" "--seed 7 --json frozen/new.json" \
                   "--seed 7 --png frozen/new.png" "--study 3 --csv frozen/rows.csv" \
                   "--study 3 --plot frozen/figure.png"; do
      timeout 60 "$scene" --quiet $command 2>err
      code=$?
      [ $code -eq 2 ] || { echo "FAILED: a read-only file system under $command exited with $code" >&2; exit 1; }
      grep -q "Read-only file system" err || { echo "FAILED: read-only under $command said: $(cat err)" >&2; exit 1; }
    done
    cmp -s seven.json frozen/scene.json || { echo "FAILED: the old scene on a read-only file system changed" >&2; exit 1; }
  ' read-only "$scene" || fail "a read-only file system (above)"
else
  skip "a read-only file system (a tmpfs of its own needs root and a mount namespace)"
fi

finish "scene files"
