#!/usr/bin/env bash
# `make install` and `make uninstall`: cmake's install under DESTDIR and PREFIX, and its
# undo. The install notes in PREFIX/share/orvantis/installed every file it put in place and
# every directory it had to create (as paths without DESTDIR), so the uninstall removes
# exactly those, a directory only when it is left empty.
#
#   cmake/install.sh install|uninstall BUILD-DIR DESTDIR PREFIX
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 install|uninstall BUILD-DIR DESTDIR PREFIX" >&2
  exit 2
fi
action=$1 build=$2 destdir=$3 prefix=$4
root="$destdir$prefix"
record="$root/share/orvantis/installed"

stage=
trap '[ -z "$stage" ] || rm -rf "$stage"' EXIT

install() {
  # A trial install into a scratch directory names the files, so the directories to
  # create are known before anything is put in place.
  stage=$(mktemp -d "${TMPDIR:-/tmp}/orv-install.XXXXXX")
  DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
  local files
  files=$(cd "$stage" && find . \( -type f -o -type l \) | sed 's|^\.||' | sort)
  local created=() file dir
  for file in $files "$prefix/share/orvantis/installed"; do
    dir=$(dirname "$file")
    while [ "$dir" != / ] && [ ! -d "$destdir$dir" ]; do
      created+=("$dir")
      dir=$(dirname "$dir")
    done
  done
  DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix"
  {
    for file in $files; do echo "file $file"; done
    # Deepest first, so each directory is empty of ours before its parent is tried.
    for dir in "${created[@]}"; do echo "dir $dir"; done | sort -u -r
  } >"$record"
}

uninstall() {
  local entries=()
  if [ -f "$record" ]; then
    mapfile -t entries <"$record"
  else
    # Installed before the record was kept: the files that install put in place then.
    entries=("file $prefix/bin/orvantis" "file $prefix/share/orvantis/MORTHELP.FIL"
      "file $prefix/share/man/man1/orvantis.1")
  fi
  rm -f "$record"
  local entry
  for entry in "${entries[@]}"; do
    [ "${entry%% *}" = file ] && rm -f "$destdir${entry#* }"
  done
  for entry in "${entries[@]}"; do
    [ "${entry%% *}" = dir ] && rmdir "$destdir${entry#* }" 2>/dev/null || true
  done
  rmdir "$root/share/orvantis" 2>/dev/null || true
}

case $action in
  install) install ;;
  uninstall) uninstall ;;
  *) echo "$0: install or uninstall, not $action" >&2; exit 2 ;;
esac
