#!/usr/bin/env bash
# The data directory. Started elsewhere with -C DIR, the program keeps AMORTMST.FIL,
# AMORTPRT.DRV and the default print file ORVANTIS.PRN in DIR, and the directory it was
# started in stays empty; ORVANTIS_DIR does the same when -C is not given. One program to a
# directory holds for the data directory: a second start that names it from elsewhere is
# refused while the first runs.
. "$(dirname "$0")/lib/scenario.sh"

mkdir "$work/data" "$work/other"
# The pane runs the program with -C "$work/data" (the same process: the script execs it).
cat >"$work/with-directory" <<EOF2
#!/bin/sh
exec "$program" -C "$work/data" "\$@"
EOF2
chmod +x "$work/with-directory"
cp "$work/wrapper.sh" "$work/wrapper.plain"
sed -i "s|\"$program\"|\"$work/with-directory\"|" "$work/wrapper.sh"

# Exit from the menu; the data files are then in DIR and nothing is where it started.
exit_keeping_files_in() {
  local dir=$1 how=$2 file
  send E
  expect_exit 0
  for file in AMORTMST.FIL AMORTPRT.DRV; do
    [ -f "$dir/$file" ] || fail "$how: no $file in the data directory"
  done
  [ -z "$(ls -A "$work/run")" ] || fail "$how: files left where it started: $(ls -A "$work/run")"
}

start_program "$work/run"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
# The second program, in a pane of its own from another directory, through ORVANTIS_DIR.
sed -e "s|$work/status|$work/second.status|g" -e "s|$work/pid|$work/second.pid|g" \
  -e "s|$work/stty|$work/second.stty|g" "$work/wrapper.plain" >"$work/second.sh"
chmod +x "$work/second.sh"
tm new-session -d -s second -x 80 -y 25 "$work/second.sh $work/other - ORVANTIS_DIR=$work/data"
poll 15 test -f "$work/second.status" || fail "the second start did not end"
[ "$(cat "$work/second.status")" = 2 ] || fail "the second start ended with $(cat "$work/second.status")"
tm capture-pane -p -t second | grep -qF "orvantis: ORVANTIS is already running in this directory" ||
  fail "the second start did not say the data directory is in use"
[ -z "$(ls -A "$work/other")" ] || fail "the refused start left files in its own directory"
send T
wait_for "R E Q U I R E D    I N F O R M A T I O N"
send 100000 Tab 10 Tab 30 0 Tab 12 01 01 89 F10
wait_for "AMORTIZATION SUMMARY"
"$program" report schedule --amount 100000 --rate 10 --years 30 --per-year 12 \
  --first 01/01/89 --type 2 >"$work/expected.prn"
send P
wait_for "REPORT INFORMATION"
send 2 1 F10
wait_for "Check printer!"
send x
wait_file_size "$work/data/ORVANTIS.PRN" "$(stat -c %s "$work/expected.prn")"
cmp -s "$work/expected.prn" "$work/data/ORVANTIS.PRN" ||
  fail "the data directory's ORVANTIS.PRN differs from orvantis report schedule --type 2"
wait_for "Print amortization detail"
send Escape
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
exit_keeping_files_in "$work/data" -C

cp "$work/wrapper.plain" "$work/wrapper.sh"
start_program "$work/run" - ORVANTIS_DIR="$work/other"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
exit_keeping_files_in "$work/other" ORVANTIS_DIR
passed
