#!/usr/bin/env bash
# The shell completion made from the command table: in bash (sourced, `complete -p
# orvantis` names it), in fish (its own `complete -C`) and in zsh (the function run with
# the completion system's builtins replaced by ones that print what is offered), the same
# command lines give the same candidates.
# Usage: completion_test.sh COMPLETION-DIRECTORY
set -euo pipefail
dir=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
touch LOAN.PMT loans.csv ORVANTIS.PRN
mkdir data

failures=0
fail() {
  echo "completion: $*" >&2
  failures=$((failures + 1))
}

# One candidate a line, sorted; a directory's trailing slash and an "--option=" before the
# value dropped, so every shell's answer reads alike.
normal() { sed -e 's|/$||' -e 's|^-[-a-z]*=||' | LC_ALL=C sort -u | paste -sd ' '; }

# The candidates for a command line (its last word is the one being completed).
in_bash() {
  local line=$1 words=()
  read -ra words <<<"$line"
  [[ $line == *" " ]] && words+=("")
  # As readline does, "--paper=a" is the three words "--paper", "=" and "a".
  local split=() w
  for w in "${words[@]}"; do
    if [[ $w == -*=* ]]; then split+=("${w%%=*}" "=" "${w#*=}"); else split+=("$w"); fi
  done
  bash --norc --noprofile -c 'source "$1/orvantis"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _orvantis
    printf "%s\n" "${COMPREPLY[@]}"' _ "$dir" "${split[@]}" | normal
}
in_fish() {
  fish --no-config -c 'source $argv[1]/orvantis.fish; complete -C $argv[2]' "$dir" "$1" |
    cut -f1 | normal
}
in_zsh() {
  zsh -f -c '
    source $1/_orvantis
    words=(${(z)2}); [[ $2 == *" " ]] && words+=("")
    CURRENT=${#words}; PREFIX=${words[CURRENT]}
    compadd() { while [[ $1 == -* && $1 != -- ]]; do shift; done; shift; print -l -- ${(M)@:#${PREFIX}*}; }
    compset() { PREFIX=${PREFIX#*=}; }
    _files() { if [[ $1 == -/ ]]; then print -l -- ${PREFIX}*(N/); else print -l -- ${PREFIX}*(N); fi; }
    _orvantis; true' _ "$dir" "$1" | normal
}

# Command line | candidates
cases=(
  "orvantis sch|schedule"
  "orvantis schedule --am|--amount"
  "orvantis |chart compare help payoff pdf report schedule solve"
  "orvantis compare |amounts lengths"
  "orvantis report |amounts lengths schedule"
  "orvantis report schedule --type |1 2 3"
  "orvantis solve --find |amount length payment rate"
  "orvantis chart --kind |balance years"
  "orvantis schedule --payment-file L|LOAN.PMT"
  "orvantis pdf O|ORVANTIS.PRN"
  "orvantis -C |data"
  "orvantis -C data sch|schedule"
  "orvantis --printer out.prn pd|pdf"
  "orvantis --paper=|a4 letter"
  "orvantis help s|schedule solve"
  "orvantis schedule --rate|--rate --rate-change"
  "orvantis report schedule --rate|--rate"
  "orvantis report rates --loan|--loan-increment"
  "orvantis compare amounts --amount 1000 --ro|--rows"
  "orvantis schedule --amount |"
)

shells=(bash)
for shell in fish zsh; do
  if command -v "$shell" >/dev/null; then shells+=("$shell"); else echo "completion: no $shell here, not checked" >&2; fi
done

source_line=$(bash --norc --noprofile -c 'source "$1/orvantis"; complete -p orvantis' _ "$dir")
[ "$source_line" = "complete -F _orvantis orvantis" ] || fail "bash: complete -p orvantis gave: $source_line"
command -v zsh >/dev/null && { zsh -n "$dir/_orvantis" || fail "zsh: _orvantis does not parse"; }
command -v fish >/dev/null && { fish --no-execute "$dir/orvantis.fish" || fail "fish: orvantis.fish does not parse"; }

for case in "${cases[@]}"; do
  line=${case%%|*}
  expected=${case#*|}
  for shell in "${shells[@]}"; do
    got=$("in_$shell" "$line")
    [ "$got" = "$expected" ] || fail "$shell: '$line<TAB>' offered '$got', expected '$expected'"
  done
done

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "completion: ${#cases[@]} command lines agree in ${shells[*]}"
