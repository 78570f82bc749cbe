#!/usr/bin/env bash
# Runs the static link of the program (its arguments) and passes on all it prints but
# glibc's note on dlopen in a static program, with the "in function" line before it; the
# link's exit status is kept.
#
#   cmake/link-static.sh LINK-COMMAND...
{ "$@" 2>&1 1>&3 3>&- | awk '
  /: in function `/ { if (held != "") print held; held = $0; next }
  /warning: Using .dlopen. in statically linked applications/ { held = ""; next }
  { if (held != "") print held; held = ""; print }
  END { if (held != "") print held }' >&2; } 3>&1
exit "${PIPESTATUS[0]}"
