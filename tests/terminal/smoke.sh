#!/usr/bin/env bash
# Runs the real program in a real terminal: a private tmux server with an 80 x 25 window,
# keys sent with send-keys, the screen read back with capture-pane.
#
#   smoke.sh PATH-TO-ORVANTIS
#
# Each step is `wait_for TEXT` (the screen shows TEXT within the time limit) or
# `send KEYS...` (tmux key names: E, Enter, F10, Escape, C-PPage, ...). Add steps to the
# walk below; on a failure the script prints the screen as it was and exits 1.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 PATH-TO-ORVANTIS" >&2
  exit 2
fi
if ! command -v tmux >/dev/null 2>&1; then
  echo "smoke.sh: tmux is not installed; install it with: apt-get install tmux" >&2
  exit 1
fi
program=$(realpath "$1")
if [ ! -x "$program" ]; then
  echo "smoke.sh: $program is not an executable" >&2
  exit 1
fi

socket="orv-smoke-$$"
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-smoke.XXXXXX")
export LANG=C.UTF-8 LC_ALL=C.UTF-8

tm() { tmux -L "$socket" -f /dev/null -u "$@"; }

cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# The pane runs a wrapper that starts the program in its own fresh directory, waits for
# it and records its exit status (tmux can lose the status of a program that ends
# quickly) and the terminal's modes before and after, then keeps the pane open so the
# last output can still be read. Arguments: the directory, a file-size limit in blocks
# ("-" for none), then variables for the program's environment.
mkdir "$work/run"
cat >"$work/wrapper.sh" <<EOF
#!/bin/sh
cd "\$1" || exit 1
limit=\$2
shift 2
ulimit -c 0
stty -g >"$work/stty.before"
if [ "\$limit" != "-" ]; then ulimit -f "\$limit"; fi
env TERM=tmux-256color "\$@" sh -c 'echo \$\$ >"\$0"; exec "\$1"' "$work/pid" "$program"
echo \$? >"$work/status.tmp"
stty -g >"$work/stty.after"
mv "$work/status.tmp" "$work/status"
exec sleep 600
EOF
chmod +x "$work/wrapper.sh"

# A session that stays for the whole test, so the server never runs out of sessions
# between two programs (it would exit, racing the next start).
tm new-session -d -s keep "sleep 3600"

# Starts the program in a pane of its own: start_program DIR [FILE-SIZE-LIMIT [VAR=VALUE...]]
start_program() {
  tm kill-session -t smoke >/dev/null 2>&1 || true
  rm -f "$work/status" "$work/pid"
  tm new-session -d -s smoke -x 80 -y 25 "$work/wrapper.sh $1 ${2:--} ${*:3}"
}

screen_text() { tm capture-pane -p -t smoke; }

fail() {
  echo "smoke.sh: $*" >&2
  echo "---- screen ----" >&2
  screen_text >&2 || true
  echo "----------------" >&2
  exit 1
}

# Waits until the screen shows a text (default limit 15 seconds).
wait_for() {
  local text=$1 limit=${2:-15} tries
  tries=$((limit * 10))
  while [ "$tries" -gt 0 ]; do
    if screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  fail "timed out after ${limit}s waiting for \"$text\""
}

# Waits until the screen no longer shows a text.
wait_gone() {
  local text=$1 tries=150
  while [ "$tries" -gt 0 ]; do
    if ! screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  fail "\"$text\" is still on the screen"
}

send() { tm send-keys -t smoke "$@"; }

# Waits until a file holds a text (the printer file is written while the screen waits).
wait_file_holds() {
  local file=$1 text=$2 tries=150
  while [ "$tries" -gt 0 ]; do
    if grep -qF -- "$text" "$file" 2>/dev/null; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  fail "$file does not hold \"$text\""
}

# Waits until a file has grown to a size (in bytes).
wait_file_size() {
  local file=$1 size=$2 tries=150
  while [ "$tries" -gt 0 ]; do
    if [ "$(stat -c %s "$file" 2>/dev/null || echo 0)" -ge "$size" ]; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  fail "$file did not reach $size bytes"
}

# Waits for the program to end and checks its exit status.
expect_exit() {
  local want=$1 tries=150
  while [ ! -f "$work/status" ] && [ "$tries" -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
  done
  [ -f "$work/status" ] || fail "the program did not end"
  local got
  got=$(cat "$work/status")
  [ "$got" = "$want" ] || fail "exit status $got, expected $want"
}

start_program "$work/run"

# The title screen, then the main menu; Exit ends the program with its closing lines.
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"

# A window too small for the screen shows a notice instead; enlarged again, the menu is
# drawn back as it was.
tm resize-window -t smoke -x 50 -y 20
wait_for "please enlarge it"
wait_gone "ENTER THE LETTER OF THE DESIRED FUNCTION"
tm resize-window -t smoke -x 80 -y 25
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
wait_gone "please enlarge it"

# ---- T, the typical mortgage schedule (begin) ----
# The worked example: 100,000.00 at 10 % for 30 years, monthly from 01/01/89, payment
# left blank. The summary shows the computed payment; D shows the first twelve payments
# read back from AMORTMST.FIL; Esc goes back to the summary and Esc again to the menu.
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
# ---- T, the typical mortgage schedule (end) ----

# ---- M and C, the mortgage part analysis and the loan payoff (begin) ----
# M solves the payment of 100,000.00 at 10 % over one year, monthly; Esc at the closing
# prompt goes back to the menu. C after 12 payments of 1,000.00 at 12 % shows the loan
# untouched and the interest paid; a key goes back to the form with the entries kept,
# F10 shows the same result and Esc at the prompt goes to the menu.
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
# ---- M and C (end) ----

# ---- R and Y, the rate comparisons (begin) ----
# R: 950,000.00 plus 10,000.00 at 10 % plus 1 % over 30 years, on the screen; a key goes
# back to the form with the entries kept; then printed, and Esc to the menu. Y:
# 100,000.00 over 30 years less 10 a column on the screen.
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
# ---- R and Y (end) ----

# ---- A, the additional payment schedule (begin) ----
# A new payment file LOAN.PMT for the worked example; Ctrl+PgDn to the next calendar
# year, 1,000.00 more on its first payment, F10; the detail shows it; printed with a
# title; back at the menu, the file opened again resumes on that payment with the amount
# kept, and after a restart the report form offers the title again.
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
# ---- A (end) ----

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

# A data file that cannot be created ends the program at once: the terminal is given
# back first, then one line names the file, the operation and the system's error.
mkdir -p "$work/broken/AMORTMST.FIL"
start_program "$work/broken"
expect_exit 3
wait_for "orvantis: AMORTMST.FIL: rename failed: error 21 (Is a directory)" 5
[ "$(tm display-message -p -t smoke '#{alternate_on}')" = "0" ] || fail "the terminal was left in the alternate screen"

# A file-size limit stops the first write of the store: the write fails (the limit's
# signal is ignored), the program ends with its fatal line, and no file is left behind.
mkdir "$work/limited"
start_program "$work/limited" 20
expect_exit 3
wait_for "orvantis: AMORTMST.FIL: write failed: error 27 (File too large)" 5
[ -z "$(ls -A "$work/limited")" ] || fail "files left behind: $(ls -A "$work/limited")"

# Every way a signal ends the program gives the terminal back as it was, and the exit
# status names the signal: SIGTERM, SIGHUP and SIGQUIT on the menu, in a form and in the
# schedule browser.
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
  esac
}
end_by_signal() {
  local place=$1 signal=$2
  start_program "$work/run"
  wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
  go_to "$place"
  kill -s "${signal%%:*}" "$(cat "$work/pid")"
  expect_exit "${signal##*:}"
  cmp -s "$work/stty.before" "$work/stty.after" ||
    fail "SIG${signal%%:*} in the $place left the terminal modes changed"
  [ "$(tm display-message -p -t smoke '#{alternate_on}')" = "0" ] ||
    fail "SIG${signal%%:*} in the $place left the terminal in the alternate screen"
}
for place in menu form browser; do
  for signal in TERM:143 HUP:129 QUIT:131; do end_by_signal "$place" "$signal"; done
done
# Signals the program does not expect (USR1 from outside; PIPE, handled at once as a
# fault would be) are checked on the menu.
for signal in USR1:138 PIPE:141; do end_by_signal menu "$signal"; done

# NO_COLOR: the monochrome palette without a single colour escape, only bold, reverse,
# underline and blink over the terminal's own colours.
start_program "$work/run" - NO_COLOR=1
tm pipe-pane -o -t smoke "cat >>'$work/nocolor.out'"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send E
expect_exit 0
tm pipe-pane -t smoke
grep -q "ENTER THE LETTER" "$work/nocolor.out" || fail "nothing captured of the NO_COLOR run"
colours=$(grep -ao $'\e\[[0-9;:]*m' "$work/nocolor.out" | tr -d '\033[m' | tr ';:' '\n\n' |
  grep -xE '3[0-9]|4[0-9]|9[0-7]|10[0-7]' | sort -u | tr '\n' ' ' || true)
[ -z "$colours" ] || fail "NO_COLOR output has colour parameters: $colours"

echo "terminal smoke test passed"
