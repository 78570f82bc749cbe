#!/usr/bin/env bash
# Whole-process figures of one run over many loans (--input), rerunnable by anyone:
#  - LOANS 30-year monthly loans (default 1,000,000) to summary CSV on every core: wall
#    time, loans a second and peak memory (GNU time's maximum resident set);
#  - 100,000 of them on one thread (--jobs 1): loans a second;
#  - XARGS loans (default 100,000) as one `orvantis schedule` process each under
#    `xargs -P` on every core, against the same loans through --input: the ratio;
#  - a random sample of SAMPLE loans (default 200) through the one-loan command, whose
#    summary must equal the row of the run over all of them, to the cent.
#
#   bench/many_loans.sh PATH-TO-ORVANTIS [LOANS [XARGS [SAMPLE]]]
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 PATH-TO-ORVANTIS [LOANS [XARGS [SAMPLE]]]" >&2
  exit 2
fi
program=$(realpath "$1")
loans=${2:-1000000}
xargs_loans=${3:-100000}
sample=${4:-200}
cores=$(nproc)
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-many.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Loans of 1,000 to 1,000,000 at 2 to 15 %, 30 years monthly, first payments 1950-2049.
make_loans() {
  awk -v n="$1" -v seed="$2" 'BEGIN {
    srand(seed); print "amount,rate,years,per_year,first"
    for (i = 0; i < n; i++)
      printf "%.2f,%.3f,30,12,%02d/%02d/%02d\n", 1000 + rand() * 999000, 2 + rand() * 13,
        1 + int(rand() * 12), 1 + int(rand() * 28), int(rand() * 100)
  }'
}
make_loans "$loans" 1 >"$work/loans.csv"
make_loans 100000 2 >"$work/single.csv"
make_loans "$xargs_loans" 3 >"$work/xargs.csv"

seconds() { awk -v s="$1" -v e="$2" 'BEGIN { printf "%.3f", (e - s) / 1000000 }'; }
rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", n / s }'; }
now() { echo "${EPOCHREALTIME/./}"; }

start=$(now)
/usr/bin/time -f %M -o "$work/peak" "$program" schedule --input "$work/loans.csv" --csv \
  >"$work/all.csv"
end=$(now)
all=$(seconds "$start" "$end")
printf '%-46s %8s s %10s loans/s %8s MiB peak\n' "$loans loans, summary CSV, $cores cores" \
  "$all" "$(rate "$loans" "$all")" "$(($(cat "$work/peak") / 1024))"

start=$(now)
"$program" schedule --input "$work/single.csv" --csv --jobs 1 >/dev/null
end=$(now)
one=$(seconds "$start" "$end")
printf '%-46s %8s s %10s loans/s\n' "100000 loans, summary CSV, one thread" "$one" \
  "$(rate 100000 "$one")"

start=$(now)
"$program" schedule --input "$work/xargs.csv" --csv >/dev/null
end=$(now)
batch=$(seconds "$start" "$end")
start=$(now)
tail -n +2 "$work/xargs.csv" | tr ',' ' ' |
  xargs -P "$cores" -n 5 sh -c 'exec "$0" schedule --amount "$1" --rate "$2" --years "$3" \
    --per-year "$4" --first "$5" --json' "$program" >/dev/null
end=$(now)
processes=$(seconds "$start" "$end")
printf '%-46s %8s s against %8s s: %s x\n' "$xargs_loans loans: --input against xargs -P $cores" \
  "$batch" "$processes" "$(awk -v a="$processes" -v b="$batch" 'BEGIN { printf "%.0f", a / b }')"

# The sample: each loan's one-loan JSON summary against its line of the run over all.
"$program" schedule --input "$work/loans.csv" --json >"$work/all.jsonl"
python3 - "$program" "$work/loans.csv" "$work/all.jsonl" "$sample" <<'PY'
import json, random, subprocess, sys
program, loans, results, sample = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
rows = open(loans).read().splitlines()[1:]
lines = open(results).read().splitlines()
random.seed(4)
differ = 0
for i in random.sample(range(len(rows)), min(sample, len(rows))):
    amount, rate, years, per, first = rows[i].split(",")
    one = json.loads(subprocess.run(
        [program, "schedule", "--amount", amount, "--rate", rate, "--years", years,
         "--per-year", per, "--first", first, "--json"], capture_output=True, check=True).stdout)
    one.pop("rows")
    many = json.loads(lines[i])
    if many.pop("row") != i + 1 or many != one:
        differ += 1
        print("row", i + 1, "differs:", one, many)
print("random sample of", sample, "loans against the one-loan command:", differ, "differ")
sys.exit(1 if differ else 0)
PY
