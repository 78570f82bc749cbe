#!/usr/bin/env bash
# The run over many loans as a filter under GNU parallel: the rows split into blocks over
# four jobs, each block with the header, give the same bytes as one process over the
# whole input (the row column keeps the rows' numbers across the blocks).
#
#   tests/cli/parallel_pipe.sh PATH-TO-ORVANTIS
set -euo pipefail
program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-parallel.XXXXXX")
trap 'rm -rf "$work"' EXIT

# 600 loans of every frequency, some refused (a rate of 0), in a fixed pseudo-random order.
awk 'BEGIN {
  srand(7); split("1 2 3 4 6 12 24 26 52", per, " ")
  print "row,amount,rate,years,per_year,first"
  for (i = 1; i <= 600; i++)
    printf "%d,%d,%.3f,%d,%d,%02d/01/%02d\n", i, 1000 + int(rand() * 500000),
      (i % 97 == 0 ? 0 : 1 + rand() * 15), 1 + int(rand() * 30), per[1 + int(rand() * 9)],
      1 + int(rand() * 12), int(rand() * 100)
}' >"$work/loans.csv"

for format in csv json; do
  status=0
  "$program" schedule --input "$work/loans.csv" --$format >"$work/one.$format" || status=$?
  [ "$status" = 1 ] || { echo "one process: exit status $status, expected 1 (refused rows)"; exit 1; }
  parallel --will-cite --pipe --keep-order --header : -j 4 --block 4k \
    "$program" schedule --input - --$format <"$work/loans.csv" >"$work/parallel.$format" || true
  lines=$(wc -l <"$work/one.$format")
  [ "$lines" = 600 ] || { echo "$format: $lines result lines, expected 600"; exit 1; }
  cmp "$work/one.$format" "$work/parallel.$format" || { echo "$format: parallel differs"; exit 1; }
done
echo "parallel --pipe over 4 jobs: same bytes as one process"
