#!/usr/bin/env bash
# Two programs at once, each in a terminal of its own. A second start in the directory of
# a running program is refused with one line and status 2, before it changes any file.
# A payment file open in A in one program (here reached from a second directory through
# the user's own link) is refused by A in the other with a line in the message window,
# which stays on the file-name screen; once the first program has left A it opens.
. "$(dirname "$0")/lib/scenario.sh"

# The second program's pane: the same wrapper as the first, with its own status and pid.
sed -e "s|$work/status|$work/second.status|g" -e "s|$work/pid|$work/second.pid|g" \
  -e "s|$work/stty|$work/second.stty|g" "$work/wrapper.sh" >"$work/second.sh"
chmod +x "$work/second.sh"
start_second() {
  tm kill-session -t second >/dev/null 2>&1 || true
  rm -f "$work/second.status"
  tm new-session -d -s second -x 80 -y 25 "$work/second.sh $1 -"
}
second_text() { tm capture-pane -p -t second; }
wait_second() {
  local text=$1 tries=150
  while [ "$tries" -gt 0 ]; do
    if second_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  echo "---- second program ----" >&2
  second_text >&2
  fail "the second program did not show \"$text\""
}

start_program "$work/run"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
before=$(cd "$work/run" && ls -l --time-style=full-iso && md5sum ./*)
start_second "$work/run"
wait_second "orvantis: ORVANTIS is already running in this directory"
for _ in $(seq 50); do [ -f "$work/second.status" ] && break; sleep 0.1; done
[ "$(cat "$work/second.status" 2>/dev/null)" = 2 ] || fail "the second start did not end with 2"
[ "$(cd "$work/run" && ls -l --time-style=full-iso && md5sum ./*)" = "$before" ] ||
  fail "the refused start changed the directory"

# The payment file, open in A in the first program.
send A
wait_for "Enter the desired filename"
send loan1 Enter
wait_for "LOAN1.PMT    not found"
send 1
wait_for "R E Q U I R E D"
send 100000 Tab 10 Tab 30 0 Tab 12 01 01 89 F10
wait_for "Pymnt #"
mkdir "$work/other"
ln -s "$work/run/LOAN1.PMT" "$work/other/LOAN1.PMT"
start_second "$work/other"
wait_second "ENTER THE LETTER OF THE DESIRED FUNCTION"
tm send-keys -t second A
wait_second "Enter the desired filename"
tm send-keys -t second loan1 Enter
wait_second "LOAN1.PMT is open in another ORVANTIS .... Try again later!"
wait_second "Enter the desired filename"
# The first saves and goes back to the menu: the file is free.
send F5 500 F10
wait_for "AMORTIZATION SUMMARY"
send R
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
tm send-keys -t second loan1 Enter
wait_second "Pymnt #"
[ -L "$work/other/LOAN1.PMT" ] || fail "the link was replaced"
passed
