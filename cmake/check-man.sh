#!/usr/bin/env bash
# The manual page renders without a single warning, through groff and through man, and
# its title line names the program's version.
# Usage: check-man.sh PAGE VERSION
set -euo pipefail
page=$1
version=$2
warnings=$(groff -ww -z -man "$page" 2>&1)
if command -v man >/dev/null 2>&1; then
  warnings+=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
fi
if [ -n "$warnings" ]; then
  echo "$page: $warnings" >&2
  exit 1
fi
if ! grep -q "^\.TH .* \"ORVANTIS $version\" " "$page"; then
  echo "$page: the .TH line does not name ORVANTIS $version (the project version)" >&2
  exit 1
fi
