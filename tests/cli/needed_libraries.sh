#!/usr/bin/env bash
# The libraries the program loads at start. A normal build is one static executable: no
# program interpreter, no shared library (the PDF library is opened when first needed).
# A sanitizer build is dynamic, for the sanitizer runtime: it loads the C and C++
# runtimes and the sanitizers' alone; the terminal, chart and PDF libraries and those they
# bring are linked in or loaded when first used there too.
#
#   tests/cli/needed_libraries.sh PATH-TO-ORVANTIS static|dynamic
set -euo pipefail
program=$1 linking=$2
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
interpreter=$(readelf -lW "$program" | sed -n 's/.*Requesting program interpreter: \(.*\)]/\1/p')
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
case "$linking" in
  static)
    [ -z "$interpreter" ] || fail "the program is started by $interpreter (it is meant to be static)"
    [ -z "$needed" ] || fail "the program loads at start: $needed(it is meant to load none)"
    echo "static: no interpreter, no shared library at start"
    ;;
  dynamic)
    [ -n "$interpreter" ] || fail "the program has no interpreter (it is meant to be dynamic)"
    for library in $needed; do
      case "$library" in
        ld-linux* | libc.so.* | libm.so.* | libstdc++.so.* | libgcc_s.so.* | lib[atu]san.so.* | libubsan.so.*) ;;
        *) fail "the program loads $library at start (needed: $needed)" ;;
      esac
    done
    echo "dynamic, needed at start: $needed"
    ;;
  *) fail "the linking is static or dynamic, not '$linking'" ;;
esac
