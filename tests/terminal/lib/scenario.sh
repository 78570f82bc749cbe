# shellcheck shell=bash
# Helpers of the real-terminal scenarios, sourced by each scenario script:
#
#   . "$(dirname "$0")/lib/scenario.sh"
#
# It takes the scenario's own arguments: the first is the program, which it shifts off;
# the rest stay in $@ for the scenario. Each scenario gets a private tmux server (an
# 80 x 25 window), a temporary directory $work with an empty folder $work/run to start
# the program in, and these steps: `start_program DIR`, `wait_for TEXT` (the screen shows
# TEXT within the time limit), `send KEYS...` (tmux key names: E, Enter, F10, Escape,
# C-PPage, ...), `wait_gone`, `wait_file_holds`, `wait_file_size`, `expect_exit STATUS`,
# `fail MESSAGE`. On a failure the scenario prints the screen as it was and exits 1; the
# server and the directory go when it ends.
set -euo pipefail

scenario=$(basename "$0" .sh)
if [ $# -lt 1 ]; then
  echo "usage: $0 PATH-TO-ORVANTIS [CASE...]" >&2
  exit 2
fi
if ! command -v tmux >/dev/null 2>&1; then
  echo "$scenario: tmux is not installed; install it with: apt-get install tmux" >&2
  exit 1
fi
program=$(realpath "$1")
shift
if [ ! -x "$program" ]; then
  echo "$scenario: $program is not an executable" >&2
  exit 1
fi

socket="orv-$scenario-$$"
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-$scenario.XXXXXX")
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# The user's own choices of data directory and printer would send the scenario's files
# elsewhere.
unset ORVANTIS_DIR ORVANTIS_PRINTER

tm() { tmux -L "$socket" -f /dev/null -u "$@"; }

cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# The pane runs a wrapper that starts the program in the directory given, waits for it
# and records its exit status (tmux can lose the status of a program that ends quickly)
# and the terminal's modes before and after, then keeps the pane open so the last output
# can still be read. Arguments: the directory, a file-size limit in blocks ("-" for
# none), then variables for the program's environment.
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

# A session that stays for the whole scenario, so the server never runs out of sessions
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
  echo "$scenario: $*" >&2
  echo "---- screen ----" >&2
  screen_text >&2 || true
  echo "----------------" >&2
  exit 1
}

# Runs a command every tenth of a second until it succeeds, for at most a number of
# seconds; false when it never did: poll SECONDS COMMAND [ARG...]
poll() {
  local tries=$(($1 * 10))
  shift
  while [ "$tries" -gt 0 ]; do
    if "$@"; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

screen_shows() { screen_text | grep -qF -- "$1"; }
screen_lacks() { ! screen_shows "$1"; }
file_holds() { grep -qF -- "$2" "$1" 2>/dev/null; }
file_reaches() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$2" ]; }

# Waits until the screen shows a text (default limit 15 seconds).
wait_for() {
  local limit=${2:-15}
  poll "$limit" screen_shows "$1" || fail "timed out after ${limit}s waiting for \"$1\""
}

# Waits until the screen no longer shows a text.
wait_gone() { poll 15 screen_lacks "$1" || fail "\"$1\" is still on the screen"; }

send() { tm send-keys -t smoke "$@"; }

# Waits until a file holds a text (the printer file is written while the screen waits).
wait_file_holds() { poll 15 file_holds "$1" "$2" || fail "$1 does not hold \"$2\""; }

# Waits until a file has grown to a size (in bytes).
wait_file_size() { poll 15 file_reaches "$1" "$2" || fail "$1 did not reach $2 bytes"; }

# From the menu, T with the worked example (100,000.00 at 10 % for 30 years, monthly from
# 01/01/89), then P with the report form's type and copies, up to "Check printer!":
# print_worked_example TYPE COPIES
print_worked_example() {
  wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
  send T
  wait_for "R E Q U I R E D"
  send 100000 Tab 10 Tab 30 0 Tab 12 01 01 89 F10
  wait_for "AMORTIZATION SUMMARY"
  send P
  wait_for "REPORT INFORMATION"
  send "$1" "$2" F10
  wait_for "Check printer!"
}

# Waits for the program to end and checks its exit status.
expect_exit() {
  poll 15 test -f "$work/status" || fail "the program did not end"
  local got
  got=$(cat "$work/status")
  [ "$got" = "$1" ] || fail "exit status $got, expected $1"
}

# Ends the scenario with its success line.
passed() { echo "$scenario passed"; }
