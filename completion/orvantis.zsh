#compdef orvantis
# zsh completion of orvantis: its commands and their parts, each one's options, the
# choices of an option's value, and file and directory names where an option takes one.
# Made at build time from the program's own table of commands (completion/generate.sh).

# The table: the words each path of words goes on with ("orvantis", "orvantis schedule",
# "orvantis compare amounts") and what the value of each option takes.
typeset -gA _orvantis_parts _orvantis_all_parts _orvantis_options _orvantis_values _orvantis_words
typeset -ga _orvantis_commands
@TABLE@

# Offers what a value option takes.
_orvantis_value() {
  case $1 in
    @file) _files ;;
    @directory) _files -/ ;;
    @text) return 1 ;;
    *) compadd -- ${=1} ;;
  esac
}

_orvantis() {
  local cur=${words[CURRENT]} prev=${words[CURRENT - 1]} at=orvantis word
  local -i i parted=0
  # The path the words before the cursor name (`at`; zsh keeps `path` for PATH): the command after the program's options,
  # then its part when the next word is one. An option's value is passed over.
  for ((i = 2; i < CURRENT; i++)); do
    word=${words[i]}
    if [[ $word == -* ]]; then
      (( ${+_orvantis_values[$at $word]} )) && ((i++))
      continue
    fi
    if [[ $at == orvantis ]]; then
      at="orvantis $word"
    elif ((!parted)); then
      parted=1
      [[ " ${_orvantis_all_parts[$at]} " == *" $word "* ]] && at+=" $word"
    fi
  done
  if [[ $cur == -*=* && -n ${_orvantis_values[$at ${cur%%=*}]} ]]; then
    compset -P '*='
    _orvantis_value "${_orvantis_values[$at ${cur%%=*}]}"
  elif [[ $prev == -* && -n ${_orvantis_values[$at $prev]} ]]; then
    _orvantis_value "${_orvantis_values[$at $prev]}"
  elif [[ $cur == -* ]]; then
    compadd -- ${=_orvantis_options[$at]}
  elif [[ $at == orvantis ]]; then
    compadd -- $_orvantis_commands
  elif [[ $at == "orvantis help" ]]; then
    compadd -- ${_orvantis_commands:#help}
  elif ((!parted)) && [[ -n ${_orvantis_parts[$at]} ]]; then
    compadd -- ${=_orvantis_parts[$at]}
  elif [[ -n ${_orvantis_words[$at]} ]]; then
    _orvantis_value "${_orvantis_words[$at]}"
  fi
}

# Autoloaded from a directory of $fpath, the file is the completion function's body;
# sourced, it defines the function and registers it when the completion system is loaded.
if [[ ${zsh_eval_context[-1]} == loadautofunc ]]; then
  _orvantis "$@"
elif (( ${+functions[compdef]} )); then
  compdef _orvantis orvantis
fi
