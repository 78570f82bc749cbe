#!/usr/bin/env bash
# M and C, the mortgage part analysis and the loan payoff. M solves the payment of
# 100,000.00 at 10 % over one year, monthly; Esc at the closing prompt goes back to the
# menu. C after 12 payments of 1,000.00 at 12 % shows the loan untouched and the
# interest paid; a key goes back to the form with the entries kept, F10 shows the same
# result and Esc at the prompt goes to the menu.
. "$(dirname "$0")/lib/scenario.sh"

start_program "$work/run"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send M
wait_for "Enter the letter of the item you wish calculated."
send p
wait_for "Number of payments per year"
send 100000 Tab 10 Tab 1 Tab 0 Tab 12 F10
wait_for "8,791.59"
wait_for "Press ANY key to start over"
send Escape
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send C
wait_for "CALCULATE  LOAN PAYOFF"
send 100000 Tab 12 Tab 12 Tab 12 Tab 1000 F10
wait_for "100,000.00"
wait_for "12,000.00"
wait_for "Press ANY key to continue"
send x
wait_gone "Press ANY key to continue"
wait_for "[\$     1,000.00]"
send F10
wait_for "12,000.00"
send Escape
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
passed
