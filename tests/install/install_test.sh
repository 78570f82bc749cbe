#!/usr/bin/env bash
# make install and make uninstall under DESTDIR: the install puts its files below
# DESTDIR/PREFIX only, and the uninstall takes away exactly what the install added, the
# directories it created included, while what was there before stays.
#
#   tests/install/install_test.sh SOURCE-DIR BUILD-DIR
set -euo pipefail
source_dir=$1 build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
tree() { (cd "$1" && find . | sort); }

run() { "$source_dir/cmake/install.sh" "$1" "$build" "$2" "$3" >/dev/null; }

# Case 1: nothing there before; the whole tree the install made goes again.
dest="$work/fresh"
mkdir "$dest"
run install "$dest" /opt/orv
[ -x "$dest/opt/orv/bin/orvantis" ] || fail "the program was not installed under DESTDIR"
[ -f "$dest/opt/orv/share/man/man1/orvantis.1" ] || fail "the manual page was not installed"
for completion in bash-completion/completions/orvantis zsh/site-functions/_orvantis \
  fish/vendor_completions.d/orvantis.fish; do
  [ -f "$dest/opt/orv/share/$completion" ] || fail "the shell completion $completion was not installed"
done
grep -q "^file /opt/orv/bin/orvantis$" "$dest/opt/orv/share/orvantis/installed" ||
  fail "the record names paths without DESTDIR"
run uninstall "$dest" /opt/orv
[ "$(tree "$dest")" = "." ] || fail "left behind: $(tree "$dest" | tr '\n' ' ')"

# Case 2: directories and a file of someone else's were there before: they stay.
dest="$work/shared"
mkdir -p "$dest/usr/bin" "$dest/usr/share/man/man1"
touch "$dest/usr/share/man/man1/other.1"
before=$(tree "$dest")
run install "$dest" /usr
run uninstall "$dest" /usr
[ "$(tree "$dest")" = "$before" ] || fail "not as before: $(tree "$dest" | tr '\n' ' ')"
echo "install and uninstall: ok"
