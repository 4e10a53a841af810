# SPDX-License-Identifier: MIT
# bash completion for qotview: the switch and the options, the choices of
# --color, and the quote names qotview finds along its search path (its own
# `--list`) where a NAME goes; a NAME with a directory part completes as
# quote files and directories.

_qotview_names() {
  # $1: the qotview being completed, which knows where it looks.
  compopt -o filenames 2>/dev/null
  if [[ $cur == */* ]]; then
    mapfile -t COMPREPLY < <(compgen -f -X '!*.[qQ][oO][tT]' -- "$cur"; compgen -d -- "$cur")
    return
  fi
  local name
  COMPREPLY=()
  while IFS= read -r name; do
    [[ $name == "$cur"* ]] && COMPREPLY+=("$name")
  done < <("$1" --list 2>/dev/null)
}

_qotview() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W "/ZQ --print --list --help --version" -- "$cur")
    return
  fi
  case ${COMP_WORDS[1]} in
    /[zZ][qQ]) ((COMP_CWORD == 2)) && _qotview_names "$1"; return ;;
    --print) ;;
    *) return ;;
  esac

  # --color WHEN, --color=WHEN: bash splits the second at '=' unless
  # COMP_WORDBREAKS lacks it.
  if [[ $cur == --color=* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "auto always never" -P --color= -- "${cur#--color=}")
    return
  fi
  if [[ $prev == --color || ($prev == = && ${COMP_WORDS[COMP_CWORD - 2]} == --color) ]]; then
    [[ $cur == = ]] && cur=""
    mapfile -t COMPREPLY < <(compgen -W "auto always never" -- "$cur")
    return
  fi
  case $prev in
    --quote | --width) COMPREPLY=(); return ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "--quote --daily --width --color= --data-dirs --help" -- "$cur")
    [[ ${COMPREPLY[*]} == *= ]] && compopt -o nospace 2>/dev/null
    return
  fi
  _qotview_names "$1"
}

complete -F _qotview qotview
