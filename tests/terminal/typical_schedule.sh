#!/usr/bin/env bash
# T, the typical mortgage schedule. The worked example: 100,000.00 at 10 % for 30 years,
# monthly from 01/01/89, payment left blank. The summary shows the computed payment; D
# shows the first twelve payments read back from AMORTMST.FIL; Esc goes back to the
# summary; P prints; Esc again goes to the menu.
. "$(dirname "$0")/lib/scenario.sh"

start_program "$work/run"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send T
wait_for "R E Q U I R E D    I N F O R M A T I O N"
# A character typed into a field costs the terminal little: its cell and colours, with
# the cursor left on (no hide and show around so small a change). The pane's output is
# copied to a file while it is typed.
tm pipe-pane -t smoke "cat >>'$work/typed.bytes'"
send 1
wait_for "[\$1 "
sleep 0.5
tm pipe-pane -t smoke
typed=$(wc -c <"$work/typed.bytes")
[ "$typed" -gt 0 ] && [ "$typed" -le 24 ] ||
  fail "one typed character sent $typed bytes to the terminal (expected 1 to 24)"
send 00000 Tab 10 Tab 30 0 Tab 12 01 01 89 F10
wait_for "877.57"
wait_for "AMORTIZATION SUMMARY"
send D
wait_for "99,955.76"
send Escape
wait_for "AMORTIZATION SUMMARY"
# P: type 2, one copy, no title, any key at "Check printer!"; ORVANTIS.PRN then holds
# exactly what `orvantis report schedule` writes for the same loan, and the summary is back.
(cd "$work/run" && "$program" report schedule --amount 100000 --rate 10 --years 30 \
  --per-year 12 --first 01/01/89 --type 2) >"$work/expected.prn"
send P
wait_for "REPORT INFORMATION"
send 2 1 F10
wait_for "Check printer!"
send x
wait_file_size "$work/run/ORVANTIS.PRN" "$(stat -c %s "$work/expected.prn")"
cmp -s "$work/expected.prn" "$work/run/ORVANTIS.PRN" ||
  fail "ORVANTIS.PRN differs from orvantis report schedule --type 2"
wait_gone "Your report is being produced"
wait_for "Print amortization detail"
send Escape
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
passed
