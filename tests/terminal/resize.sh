#!/usr/bin/env bash
# The title screen, then the main menu. A window too small for the screen shows a notice
# instead; enlarged again, the menu is drawn back as it was.
. "$(dirname "$0")/lib/scenario.sh"

start_program "$work/run"
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
tm resize-window -t smoke -x 50 -y 20
wait_for "please enlarge it"
wait_gone "ENTER THE LETTER OF THE DESIRED FUNCTION"
tm resize-window -t smoke -x 80 -y 25
wait_for "ENTER THE LETTER OF THE DESIRED FUNCTION"
wait_gone "please enlarge it"
passed
