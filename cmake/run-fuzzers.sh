#!/usr/bin/env bash
# Runs every built fuzz target for a number of seconds over its seed corpus and prints
# the executions of each; fails when any target found a crash, a leak or a timeout (the
# inputs are kept in tests/fuzz/failures/). Usage: run-fuzzers.sh BUILD_DIR SECONDS
set -uo pipefail
build=$1 seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=()
for target in "$build"/tests/fuzz/orv_fuzz_*; do
  [ -x "$target" ] || continue
  name=${target##*/orv_fuzz_}
  mkdir -p "$scratch/$name"
  "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$scratch/$name-" \
    "$scratch/$name" "$root/tests/fuzz/corpus/$name" >"$scratch/$name.log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
  echo "$name: ${runs:-0} executions in ${seconds}s"
  if [ "$status" -ne 0 ]; then
    grep -E '^(==[0-9]+== ?ERROR|SUMMARY)' "$scratch/$name.log" | head -3
    mkdir -p "$root/tests/fuzz/failures"
    cp "$scratch/$name"-* "$root/tests/fuzz/failures/" 2>/dev/null
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}; inputs kept in tests/fuzz/failures/" >&2
  exit 1
fi
