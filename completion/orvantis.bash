# bash completion of orvantis: its commands and their parts, each one's options, the
# choices of an option's value, and file and directory names where an option takes one.
# Made at build time from the program's own table of commands (completion/generate.sh).

# The table: the words each path of words goes on with ("orvantis", "orvantis schedule",
# "orvantis compare amounts") and what the value of each option takes.
declare -gA _orvantis_parts _orvantis_all_parts _orvantis_options _orvantis_values _orvantis_words
@TABLE@

# The candidates for what a value option takes, in COMPREPLY.
_orvantis_value() {
  local takes=$1 cur=$2
  case $takes in
    @file)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      ;;
    @directory)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      ;;
    @text) COMPREPLY=() ;;
    *) mapfile -t COMPREPLY < <(compgen -W "$takes" -- "$cur") ;;
  esac
}

_orvantis() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local path=orvantis word i parted=0
  COMPREPLY=()
  # The path the words before the cursor name: the command after the program's options,
  # then its part when the next word is one. An option's value is passed over.
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ $word == -* ]]; then
      if [[ -n ${_orvantis_values["$path $word"]+set} ]]; then
        ((i++))
        if [[ ${COMP_WORDS[i]} == "=" ]]; then ((i++)); fi
      fi
      continue
    fi
    if [[ $path == orvantis ]]; then
      path="orvantis $word"
    elif ((!parted)); then
      parted=1
      if [[ " ${_orvantis_all_parts[$path]} " == *" $word "* ]]; then path+=" $word"; fi
    fi
  done
  # --option=value: bash gives "=" as a word of its own.
  if [[ $cur == "=" ]]; then
    cur=
  elif [[ $prev == "=" ]]; then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi
  if [[ $prev == -* && -n ${_orvantis_values["$path $prev"]+set} ]]; then
    _orvantis_value "${_orvantis_values["$path $prev"]}" "$cur"
  elif [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${_orvantis_options[$path]}" -- "$cur")
  elif [[ $path == orvantis ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${_orvantis_commands[*]}" -- "$cur")
  elif [[ $path == "orvantis help" ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${_orvantis_commands[*]/help/}" -- "$cur")
  elif ((!parted)) && [[ -n ${_orvantis_parts[$path]} ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${_orvantis_parts[$path]}" -- "$cur")
  elif [[ -n ${_orvantis_words[$path]} ]]; then
    _orvantis_value "${_orvantis_words[$path]}" "$cur"
  fi
}

complete -F _orvantis orvantis
