#!/usr/bin/env bash
# Makes the shell completion of orvantis for bash, zsh and fish from the program's own table
# of commands and options (`orvantis --describe-commands`), so the completion names what
# the built program takes and cannot fall behind it.
# Usage: generate.sh PATH-TO-ORVANTIS OUTPUT-DIRECTORY
# Writes OUTPUT-DIRECTORY/orvantis (bash), _orvantis (zsh) and orvantis.fish, each from the
# static part beside this script with the table put in, under a temporary name first.
set -euo pipefail
program=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"
table=$(mktemp)
trap 'rm -f "$table" "$out"/*.tmp' EXIT
"$program" --describe-commands >"$table"
grep -q $'^command\tschedule\t' "$table" || {
  echo "generate.sh: $program --describe-commands gave no table" >&2
  exit 1
}

# Each line of the table as records the shells' data share: the path of words a line
# belongs to ("orvantis", "orvantis schedule", "orvantis compare amounts") and what a
# value option takes: @file, @directory, @text or its choices.
data() {
  awk -F'\t' -v shell="$1" '
    function value() { return $7 == "file" ? "@file" : $7 == "directory" ? "@directory" : $6 != "" ? $6 : "@text" }
    function at(path) { return path == "" ? "orvantis" : "orvantis " path }
    $1 == "command" { commands = commands (commands == "" ? "" : " ") $2; description[$2] = $3; order[++n] = $2 }
    $1 == "part" { all[at($2)] = all[at($2)] " " $3; if ($5 != "hidden") shown[at($2)] = shown[at($2)] " " $3; description[$2 " " $3] = $4; partOf[++p] = $2 " " $3 }
    $1 == "option" { options[at($2)] = options[at($2)] " " $3; if ($4 == "value") values[at($2) " " $3] = value(); else flags[at($2) " " $3] = 1; optionOrder[++o] = at($2) " " $3 }
    $1 == "word" && $2 != "" { words[at($2)] = $5 == "file" ? "@file" : "@text" }
    END {
      if (shell == "bash" || shell == "zsh") {
        print "_orvantis_commands=(" commands ")"
        for (k in shown) Entry("_orvantis_parts", k, substr(shown[k], 2))
        for (k in all) Entry("_orvantis_all_parts", k, substr(all[k], 2))
        for (k in options) Entry("_orvantis_options", k, substr(options[k], 2))
        for (k in values) Entry("_orvantis_values", k, values[k])
        for (k in words) Entry("_orvantis_words", k, words[k])
        exit
      }
      # fish: one complete line a candidate, each under the path it belongs to.
      for (i = 1; i <= n; ++i) print "complete -c orvantis -n " Quote("__orvantis_at orvantis") " -a " Quote(order[i]) " -d " Quote(description[order[i]])
      for (i = 1; i <= n; ++i) if (order[i] != "help") print "complete -c orvantis -n " Quote("__orvantis_at \"orvantis help\"") " -a " Quote(order[i]) " -d " Quote(description[order[i]])
      for (i = 1; i <= p; ++i) {
        split(partOf[i], w, " ")
        if (index(" " shown["orvantis " w[1]] " ", " " w[2] " ")) print "complete -c orvantis -n " Quote("__orvantis_at \"orvantis " w[1] "\"") " -a " Quote(w[2]) " -d " Quote(description[partOf[i]])
      }
      for (k in all) print "set -g __orvantis_parts $__orvantis_parts " Quote(k) " " Quote(substr(all[k], 2))
      for (i = 1; i <= o; ++i) {
        key = optionOrder[i]
        path = key; sub(/ [^ ]*$/, "", path)
        name = key; sub(/.* /, "", name)
        flag = substr(name, 2, 1) == "-" ? "-l " substr(name, 3) : "-s " substr(name, 2)
        line = "complete -c orvantis -n " Quote("__orvantis_at \"" path "\"") " " flag
        if (key in values) {
          print "set -g __orvantis_valued $__orvantis_valued " Quote(key)
          v = values[key]
          if (v == "@file") line = line " -r -F"
          else if (v == "@directory") line = line " -x -a " Quote("(__fish_complete_directories (commandline -ct) \"\")")
          else if (v == "@text") line = line " -x"
          else line = line " -x -a " Quote(v)
        }
        print line
      }
      for (k in words) if (words[k] == "@file") print "complete -c orvantis -n " Quote("__orvantis_at \"" k "\"") " -F"
    }
    # An entry of an associative array; zsh would keep the quotes of a quoted subscript.
    function Entry(array, key, text) {
      if (shell == "bash") print array "[" Quote(key) "]=" Quote(text)
      else print array "+=(" Quote(key) " " Quote(text) ")"
    }
    function Quote(text) { gsub(/\\/, "\\\\", text); gsub(/\047/, "\\\047", text); return "\047" text "\047" }
  ' "$table"
}

# The static part with the line "@TABLE@" replaced by the data.
write() {
  local shell=$1 static=$2 target=$3
  {
    sed -n '1,/^@TABLE@$/p' "$here/$static" | sed '$d'
    data "$shell" | LC_ALL=C sort
    sed -n '/^@TABLE@$/,$p' "$here/$static" | sed '1d'
  } >"$target.tmp"
  mv "$target.tmp" "$target"
}

write bash orvantis.bash "$out/orvantis"
write zsh orvantis.zsh "$out/_orvantis"
write fish orvantis.fish "$out/orvantis.fish"
