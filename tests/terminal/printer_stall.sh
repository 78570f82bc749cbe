#!/usr/bin/env bash
# A printer command that stops reading, or never ends, does not hold the program: Esc
# stops the job and a termination signal ends the program, each within a second, the
# command's whole process group ended with it and the terminal modes as they were. One
# case a run:
#
#   printer_stall.sh PATH-TO-ORVANTIS STALL:KEY
#
# STALL is write (the command never reads: the report fills the pipe) or wait (it reads
# everything, then never ends); KEY is Esc or TERM.
. "$(dirname "$0")/lib/scenario.sh"
[ $# -eq 1 ] || fail "usage: printer_stall.sh PATH-TO-ORVANTIS STALL:KEY"
stall=${1%%:*} key=${1##*:}
case $stall in
  write) printer='|sleep 997' ;;
  wait) printer='|cat >/dev/null; sleep 997' ;;
  *) fail "unknown stall $stall" ;;
esac

start_program "$work/run" - "ORVANTIS_PRINTER='$printer'"
# Nine copies of the wide report: far more than a pipe holds.
print_worked_example 2 9
send x
wait_for "Your report is being produced"
sleep 1
command_pids=$(pgrep -g "$(pgrep -P "$(cat "$work/pid")" | head -1)" || true)
[ -n "$command_pids" ] || fail "no printer command is running"

begin=$(date +%s%N)
if [ "$key" = TERM ]; then
  kill -TERM "$(cat "$work/pid")"
  expect_exit 143
else
  send Escape
  wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
fi
took=$((($(date +%s%N) - begin) / 1000000))
[ "$took" -lt 1000 ] || fail "$key took ${took} ms to end the stalled job"
# Ended, or a zombie left for a reaper that never comes (as in some containers).
running() { [ -n "$(ps -o stat= -p "$1" 2>/dev/null | grep -v '^Z')" ]; }
for pid in $command_pids; do
  for _ in $(seq 20); do running "$pid" || break; sleep 0.05; done
  if running "$pid"; then
    kill -KILL "$pid"
    fail "the printer command ($pid) was left running"
  fi
done
if [ "$key" != TERM ]; then
  send E
  expect_exit 0
fi
cmp -s "$work/stty.before" "$work/stty.after" || fail "the terminal modes were left changed"
passed
