#!/usr/bin/env bash
# R and Y, the rate comparisons. R: 950,000.00 plus 10,000.00 at 10 % plus 1 % over 30
# years, on the screen; a key goes back to the form with the entries kept; then printed,
# and Esc to the menu. Y: 100,000.00 over 30 years less 10 a column on the screen.
. "$(dirname "$0")/lib/scenario.sh"

start_program "$work/run"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send R
wait_for "MORTGAGE  COMPARISON"
send 950000 Tab 10 Tab 30 0 Tab 12 10000 Tab 1 Tab S F10
wait_for "990,000.00"
wait_for "18,176.25"
send x
wait_for "[\$   950,000.00]"
# Printed: P, type 1, one copy, no title; the report goes to ORVANTIS.PRN and the form
# comes back.
send Up P F10
wait_for "REPORT INFORMATION"
send 1 1 F10
wait_for "Check printer!"
send x
wait_file_holds "$work/run/ORVANTIS.PRN" "MORTGAGE RATE COMPARISON REPORT"
wait_gone "Your report is being produced"
wait_for "[\$   950,000.00]"
send Escape
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send Y
wait_for "YEAR  COMPARISON"
send 100000 Tab 10 Tab 30 0 Tab 12 .5 Tab 10 Tab S F10
wait_for "MULTI-YEAR  COMPARISON"
wait_for "1,706.42"
send x
wait_for "YEAR  COMPARISON"
send Escape
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
passed
