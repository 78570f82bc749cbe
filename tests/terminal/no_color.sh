#!/usr/bin/env bash
# NO_COLOR: the monochrome palette without a single colour escape, only bold, reverse,
# underline and blink over the terminal's own colours.
. "$(dirname "$0")/lib/scenario.sh"

start_program "$work/run" - NO_COLOR=1
tm pipe-pane -o -t smoke "cat >>'$work/nocolor.out'"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send E
expect_exit 0
tm pipe-pane -t smoke
grep -q "ENTER THE LETTER" "$work/nocolor.out" || fail "nothing captured of the NO_COLOR run"
colours=$(grep -ao $'\e\[[0-9;:]*m' "$work/nocolor.out" | tr -d '\033[m' | tr ';:' '\n\n' |
  grep -xE '3[0-9]|4[0-9]|9[0-7]|10[0-7]' | sort -u | tr '\n' ' ' || true)
[ -z "$colours" ] || fail "NO_COLOR output has colour parameters: $colours"
passed
