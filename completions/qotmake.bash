# SPDX-License-Identifier: MIT
# bash completion for qotmake: subcommands, their options, colour names for
# --frame and --text, quote files (*.qot) where a quote file is read or
# written and any file where a source is read.

_qotmake_files() {
  # $1: "qot" for quote files and directories, anything else for every file.
  compopt -o filenames 2>/dev/null
  if [[ $1 == qot ]]; then
    mapfile -t COMPREPLY < <(compgen -f -X '!*.[qQ][oO][tT]' -- "$cur"; compgen -d -- "$cur")
  else
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

_qotmake_colours() {
  # FORE,BACK: a name and a comma, then the second name after the comma.
  local names="black blue green cyan red magenta brown light-grey dark-grey light-blue
               light-green light-cyan light-red light-magenta yellow white"
  if [[ $cur == *,* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$names" -P "${cur%%,*}," -- "${cur#*,}")
  else
    compopt -o nospace 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -W "$names" -S , -- "$cur")
  fi
}

_qotmake() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local command="" i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      build | check | dump | list | show) command=${COMP_WORDS[i]}; break ;;
    esac
  done
  if [[ -z $command ]]; then
    mapfile -t COMPREPLY < <(compgen -W "build check dump list show --help --version" -- "$cur")
    return
  fi

  # --color=WHEN: bash splits the word at '=' unless COMP_WORDBREAKS lacks it.
  if [[ $prev == = && ${COMP_WORDS[COMP_CWORD - 2]} == --color ]]; then
    mapfile -t COMPREPLY < <(compgen -W "auto always never" -- "$cur")
    return
  fi
  if [[ $cur == = && $prev == --color ]]; then
    COMPREPLY=(auto always never)
    return
  fi
  if [[ $cur == --color=* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "auto always never" -P --color= -- "${cur#--color=}")
    return
  fi

  case $prev in
    -o | --output)
      # build writes a quote file; dump writes source text.
      if [[ $command == build ]]; then _qotmake_files qot; else _qotmake_files any; fi
      return ;;
    --frame | --text)
      [[ $command == build ]] && _qotmake_colours
      return ;;
    --title | --footer | --quote | --match)
      COMPREPLY=()
      return ;;
    --encoding)
      mapfile -t COMPREPLY < <(compgen -W "CP437 CP850 windows-1252 ISO-8859-1 UTF-8" -- "$cur")
      return ;;
  esac

  local options files=qot
  case $command in
    build)
      options="-o --output --title --footer --frame --text --wrap --translit --encoding --unique --skip-bad"
      files=source ;;
    check) options="" ;;
    dump) options="-o --output --encoding --crlf" ;;
    list) options="--match -i --ignore-case" ;;
    show) options="--quote --plain --color=" ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options -h --help" -- "$cur")
    [[ ${COMPREPLY[*]} == *= ]] && compopt -o nospace 2>/dev/null
    return
  fi
  _qotmake_files "$files"
}

complete -F _qotmake qotmake
