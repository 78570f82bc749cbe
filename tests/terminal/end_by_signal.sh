#!/usr/bin/env bash
# A signal ending the program gives the terminal back as it was, and the exit status
# names the signal. One case a run:
#
#   end_by_signal.sh PATH-TO-ORVANTIS PLACE SIGNAL:STATUS
#
# PLACE is menu, form (T's entry form) or browser (T's schedule detail); SIGNAL a name
# for kill -s, STATUS the exit status it must give (TERM:143).
. "$(dirname "$0")/lib/scenario.sh"
[ $# -eq 2 ] || fail "usage: end_by_signal.sh PATH-TO-ORVANTIS PLACE SIGNAL:STATUS"
place=$1 signal=$2

go_to() {
  case $1 in
    menu) ;;
    form)
      send T
      wait_for "R E Q U I R E D    I N F O R M A T I O N"
      ;;
    browser)
      go_to form
      send 100000 Tab 10 Tab 30 0 Tab 12 01 01 89 F10
      wait_for "AMORTIZATION SUMMARY"
      send D
      wait_for "99,955.76"
      ;;
    *) fail "unknown place $1" ;;
  esac
}

start_program "$work/run"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
go_to "$place"
kill -s "${signal%%:*}" "$(cat "$work/pid")"
expect_exit "${signal##*:}"
cmp -s "$work/stty.before" "$work/stty.after" ||
  fail "SIG${signal%%:*} in the $place left the terminal modes changed"
[ "$(tm display-message -p -t smoke '#{alternate_on}')" = "0" ] ||
  fail "SIG${signal%%:*} in the $place left the terminal in the alternate screen"
passed
