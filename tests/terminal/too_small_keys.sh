#!/usr/bin/env bash
# Keys typed while the window is too small (the "please enlarge it" notice up) are not
# acted on unseen: they are dropped, and the screen the user comes back to is the one
# they left. Afterwards keys work as before.
. "$(dirname "$0")/lib/scenario.sh"

start_program "$work/run"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
send T
wait_for "R E Q U I R E D"
tm resize-window -t smoke -x 50 -y 20
wait_for "please enlarge it"
# Esc would leave the form for the menu; 9 and Tab would fill its first field.
send Escape
sleep 0.3
send 9 Tab
sleep 0.5
tm resize-window -t smoke -x 80 -y 25
wait_for "R E Q U I R E D"
sleep 0.5
screen=$(screen_text)
grep -qF "R E Q U I R E D" <<<"$screen" || fail "a key typed under the notice left the form"
if grep -qF -e '[$9' -e "not within allowable range" <<<"$screen"; then
  fail "a key typed under the notice was typed into the form"
fi
send Escape
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
passed
