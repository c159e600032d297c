#!/usr/bin/env bash
# Runs a program under valgrind's memcheck as every leak check of the project
# does: any memory error, or memory definitely or indirectly lost at the end,
# is exit code 99.
#   memcheck.sh PROGRAM [ARGUMENTS...]
exec valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --show-leak-kinds=definite,indirect "$@"
