#!/usr/bin/env bash
# Data files that cannot be written end the program at once, before the title.
. "$(dirname "$0")/lib/scenario.sh"

# A data file that cannot be created: the terminal is given back first, then one line
# names the file, the operation and the system's error.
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
passed
