#!/usr/bin/env bash
# The engine keeps no state of its own: no object of its libraries lies in
# writable memory (.data or .bss, thread-local or not), so that every world
# is a value its caller holds and two worlds on two threads never meet. Read
# from the built libraries: what is const sits in read-only sections. The
# objects the compiler and the C++ library make of their own (the stream
# initialiser std::__ioinit, the exception handlers' DW.ref words, the
# AddressSanitizer's __odr_asan marks beside each global) are no state of
# the engine's.
#   engine_state.sh LIBRARY.a...
set -euo pipefail
status=0
for library in "$@"; do
  while IFS= read -r line; do
    echo "$(basename "$library"): writable state: $line"
    status=1
  done < <(objdump -t -C "$library" \
    | grep -E '[[:space:]]O[[:space:]]+\.(bss|data|tbss|tdata)([.[:space:]])' \
    | grep -vE '\.data\.rel\.ro' \
    | grep -v 'std::__ioinit' | grep -v 'DW\.ref\.' | grep -v '__odr_asan' || true)
done
[ "$status" -eq 0 ] && echo "engine state: no library of the engine holds writable state"
exit "$status"
