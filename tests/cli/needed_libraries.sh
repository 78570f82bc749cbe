#!/usr/bin/env bash
# The program starts with the C library alone (and its maths part): the terminal library,
# the PDF library and the libraries they bring are linked in or loaded when first used,
# so no command pays for loading them at start-up.
#
#   tests/cli/needed_libraries.sh PATH-TO-ORVANTIS
set -euo pipefail
# The dynamic loader itself is loaded for every program.
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -v '^ld-linux' |
  sort | tr '\n' ' ')
case "$needed" in
  "libc.so.6 " | "libc.so.6 libm.so.6 ") echo "needed at start: $needed" ;;
  *)
    echo "FAIL: the program loads at start: $needed(only libc.so.6 and libm.so.6 are meant to)" >&2
    exit 1
    ;;
esac
