#!/usr/bin/env bash
# Runs every built fuzz target for a number of seconds over its seed corpus; fails on
# the first crash. Usage: run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1 seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "$build"/tests/fuzz/orv_fuzz_*; do
  [ -x "$target" ] || continue
  name=${target##*/orv_fuzz_}
  mkdir -p "$scratch/$name"
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$scratch/$name-" \
    "$scratch/$name" "$root/tests/fuzz/corpus/$name" 2>&1 | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' || true
  if ls "$scratch/$name"-crash-* "$scratch/$name"-leak-* "$scratch/$name"-timeout-* >/dev/null 2>&1; then
    echo "fuzz target $name failed; inputs kept in tests/fuzz/failures/" >&2
    mkdir -p "$root/tests/fuzz/failures" && cp "$scratch/$name"-* "$root/tests/fuzz/failures/"
    exit 1
  fi
done
