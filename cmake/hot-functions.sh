#!/usr/bin/env bash
# Writes the functions (and variables) the benchmarked commands run (bench/whole_process.sh), the order
# the static link puts side by side at the start of the program's code, so a run touches
# a few pages of code instead of one here and there over 5 MB (each first touch of a page
# is a page fault, ~1-2.7 us here). The names come from callgrind (every function run)
# and from perf's page faults on this machine (the string functions the processor picks,
# which valgrind's does not, and the variables the first touch of each page of data lands
# in); big sections (pixman's) are left where they are.
#
#   cmake/hot-functions.sh PATH-TO-ORVANTIS > cmake/hot-functions.txt
set -euo pipefail
program=$(realpath "$1")
loan=(--amount 100000 --rate 10 --years 50 --per-year 52)
runs=(
  "--version"
  "schedule ${loan[*]} --first 12/31/99 --csv"
  "schedule ${loan[*]} --first 12/31/99"
  "schedule ${loan[*]} --first 12/31/99 --json"
  "compare lengths ${loan[*]} --rows 25 --columns 13 --rate-increment .25 --decrement-years 1"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  for run in "${runs[@]}"; do
    # shellcheck disable=SC2086
    valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/cg" \
      "$program" $run >/dev/null 2>&1
    grep -oP '^c?fn=\(\d+\) \K.*' "$work/cg" | sed "s/'[0-9]*$//"
    # shellcheck disable=SC2086
    perf record -q -e page-faults -c 1 -d -o "$work/pf" "$program" $run >/dev/null 2>&1
    perf script --no-demangle -i "$work/pf" -F ip,sym,addr 2>/dev/null >"$work/faults"
    awk '$1 == $3 { print $4 }' "$work/faults"
    # The data each first write or read of a page lands in: its variable, by address.
    awk '$1 != $3 { print $1 }' "$work/faults" | python3 -c '
import subprocess, sys, bisect
symbols = []
for line in subprocess.run(["nm", "-S", "--defined-only", sys.argv[1]], capture_output=True,
                           text=True).stdout.splitlines():
    f = line.split()
    if len(f) == 4 and f[2] in "bBdD":
        symbols.append((int(f[0], 16), int(f[1], 16), f[3]))
symbols.sort()
starts = [s[0] for s in symbols]
for line in sys.stdin:
    address = int(line, 16)
    i = bisect.bisect_right(starts, address) - 1
    if i >= 0 and address < symbols[i][0] + symbols[i][1]:
        print(symbols[i][2])' "$program"
  done
} | grep -v -e '^0x' -e '^\[' -e '^(' -e '^_pixman_implementation_create' \
  -e '^_pixman_setup_combiner_functions_float' | awk '!seen[$0]++'
