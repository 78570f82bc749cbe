#!/usr/bin/env bash
# Whole-process figures, rerunnable by anyone:
#  - `orvantis schedule` on its largest loan (2,600 weekly payments) as text, CSV and JSON,
#    and `orvantis compare lengths` of its widest table (25 rates x 13 lengths) on that loan:
#    the median wall time of RUNS runs each (bash's own clock around each process), and,
#    when valgrind is installed, the instructions of one run, which stay the same on a
#    busy machine; each beside /bin/true run in turn with it (the process floor: starting
#    any program at all), and the ratio of the two medians;
#  - `orvantis chart` of the same loan as SVG and PNG (goals: under 20 and 40 ms), and the
#    PDF report of it with its page of charts against the report alone (goal: at most
#    1.2 times);
#  - the bytes the full-screen program sends to its terminal for one character typed into
#    a field (tmux copies the pane's output to a file), with TERM=tmux-256color.
#
#   bench/whole_process.sh PATH-TO-ORVANTIS [RUNS]
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 PATH-TO-ORVANTIS [RUNS]" >&2
  exit 2
fi
program=$(realpath "$1")
runs=${2:-21}
loan=(schedule --amount 100000 --rate 10 --years 50 --per-year 52 --first 12/31/99)
lengths=(compare lengths --amount 100000 --rate 10 --years 50 --per-year 52 --rows 25
  --columns 13 --rate-increment .25 --decrement-years 1)

# The microseconds one run of a command takes.
run_us() {
  local start end
  start=${EPOCHREALTIME/./}
  "$@" >/dev/null
  end=${EPOCHREALTIME/./}
  echo $((end - start))
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

# The median of the microseconds each of `runs` runs of a command takes.
median_us() {
  local times=()
  for ((i = 0; i < runs; i++)); do times+=("$(run_us "$@")"); done
  median "${times[@]}"
}

# The median microseconds of `runs` runs of a command and of as many of /bin/true, run in
# turn so both see the same machine, and their ratio.
beside_floor() {
  local times=() floor=()
  for ((i = 0; i < runs; i++)); do
    floor+=("$(run_us /bin/true)")
    times+=("$(run_us "$@")")
  done
  local a b
  a=$(median "${times[@]}") b=$(median "${floor[@]}")
  printf '%12s %12s %8s' "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
}

instructions() {
  command -v valgrind >/dev/null || { echo "-"; return; }
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*refs: *//p'
}

printf '%-34s %12s %12s %8s %16s\n' "whole process (median of $runs)" "wall us" \
  "/bin/true us" "ratio" "instructions"
printf '%-34s %s %16s\n' "orvantis --version (start-up)" \
  "$(beside_floor "$program" --version)" "$(instructions "$program" --version)"
for format in text csv json; do
  flag=()
  [ "$format" = text ] || flag=(--$format)
  printf '%-34s %s %16s\n' "schedule 2,600 payments, $format" \
    "$(beside_floor "$program" "${loan[@]}" "${flag[@]}")" \
    "$(instructions "$program" "${loan[@]}" "${flag[@]}")"
done
printf '%-34s %s %16s\n' "compare lengths 25 x 13, 2,600" \
  "$(beside_floor "$program" "${lengths[@]}")" "$(instructions "$program" "${lengths[@]}")"
printf '%-34s %12s %12s %8s %16s\n' "/bin/true (the floor)" "" "" "" "$(instructions /bin/true)"

work=$(mktemp -d "${TMPDIR:-/tmp}/orv-bench.XXXXXX")
socket="orv-bench-$$"
tm() { tmux -L "$socket" -f /dev/null -u "$@"; }
trap 'tm kill-server >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

terms=("${loan[@]:1}")
for format in svg png; do
  chart=(chart "${terms[@]}" --extra 20 --output "$work/chart.$format")
  printf '%-34s %12s %16s\n' "chart 2,600 payments, $format" \
    "$(median_us "$program" "${chart[@]}")" "$(instructions "$program" "${chart[@]}")"
done
report=(report schedule "${terms[@]}" --type 1 --pdf "$work/report.pdf")
alone=$(median_us "$program" "${report[@]}")
charted=$(median_us "$program" "${report[@]}" --chart)
printf '%-34s %12s\n' "report 2,600 payments, pdf" "$alone"
printf '%-34s %12s   %s\n' "  the same with --chart" "$charted" \
  "$(awk -v a="$alone" -v c="$charted" 'BEGIN { printf "%.2f x", c / a }')"

[ "${ORV_BENCH_SKIP_TYPING:-}" = 1 ] && exit 0
command -v tmux >/dev/null || { echo "typed character: tmux not installed"; exit 0; }
tm new-session -d -s bench -x 80 -y 25 "cd '$work' && TERM=tmux-256color '$program'; sleep 60"
shown() { tm capture-pane -p -t bench | grep -qF -- "$1"; }
until shown "ENTER THE LETTER"; do sleep 0.1; done
tm send-keys -t bench T
until shown "R E Q U I R E D"; do sleep 0.1; done
tm pipe-pane -t bench "cat >>'$work/typed.bytes'"
tm send-keys -t bench 1
until shown '[$1 '; do sleep 0.1; done
sleep 0.5
tm pipe-pane -t bench
echo "bytes to the terminal for one typed character: $(wc -c <"$work/typed.bytes")"
