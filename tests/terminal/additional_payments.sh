#!/usr/bin/env bash
# A, the additional payment schedule. A new payment file LOAN.PMT for the worked
# example; Ctrl+PgDn to the next calendar year, 1,000.00 more on its first payment, F10;
# the detail shows it; printed with a title; back at the menu, the file opened again
# resumes on that payment with the amount kept. Exit ends the program with its closing
# lines, and after a restart the report form offers the title again.
. "$(dirname "$0")/lib/scenario.sh"

start_program "$work/run"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send A
wait_for "Enter the desired filename"
send loan Enter
wait_for "LOAN.PMT     not found"
send 1
wait_for "R E Q U I R E D"
send 100000 Tab 10 Tab 30 0 Tab 12 01 01 89 F10
wait_for "Pymnt #"
send C-NPage
wait_for "   13     JAN  1, 1990"
send F5 1000 F10
wait_for "AMORTIZATION SUMMARY"
send D PPage PPage NPage
wait_for "EXTRA PYMNT"
wait_for "1,000.00"
send Escape
wait_for "AMORTIZATION SUMMARY"
send P
wait_for "REPORT INFORMATION"
send 1 1 "Smoke loan" F10
wait_for "Check printer!"
send x
wait_file_holds "$work/run/ORVANTIS.PRN" "Smoke loan"
# The summary's title stays visible above the print windows: wait for the print run to
# end, or the next key is taken as a key pressed while printing.
wait_gone "Your report is being produced"
wait_for "Print amortization detail"
send R
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send A loan Enter
wait_for "   13     JAN  1, 1990     \$      1,000.00"
send Escape
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
[ "$(stat -c %s "$work/run/LOAN.PMT")" = "4048" ] || fail "LOAN.PMT is not 4,048 bytes"

send E
expect_exit 0
wait_for "Thank you for using ORVANTIS!" 5

start_program "$work/run"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send A loan Enter
wait_for "   13     JAN  1, 1990     \$      1,000.00"
send F10
wait_for "AMORTIZATION SUMMARY"
send P
wait_for "Smoke loan"
send Escape
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send E
expect_exit 0
passed
