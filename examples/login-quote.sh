# SPDX-License-Identifier: MIT
# The quote of the day when a terminal session starts, printed by qotview.
#
# Installed as /usr/share/qotview/login-quote.sh (<prefix>/share/qotview for
# another prefix). Turned on by one line, which does nothing once the package
# is gone:
#   [ -r /usr/share/qotview/login-quote.sh ] && . /usr/share/qotview/login-quote.sh
# for every user in /etc/profile.d/qotview-login-quote.sh (bash, dash and
# other sh login shells) and in /etc/zsh/zlogin (zsh, which does not read
# /etc/profile.d); for yourself in ~/.profile, ~/.bashrc or ~/.zshrc.
#
# It prints only in an interactive shell whose input and output are a
# terminal, so scp, rsync, `ssh host command`, cron jobs and scripts see
# nothing, and only once per login: shells started inside the session (a
# nested shell, a second file sourcing this one) stay quiet.
#
# bash (5.1 or later) and zsh decide when the first prompt is about to
# appear, after every startup file has run, so the settings below count
# wherever they are made (~/.profile, ~/.bashrc, ~/.zshrc). dash and older
# bash have no prompt hook and decide when this file is read: there only
# what is set before it counts (the environment the login starts with, the
# lines above it in the same file), and under /etc/profile.d the opt-out
# files are what works.
#
# Settings:
#   QOTVIEW_LOGIN_FILES   the quote files to pick from (default: famous),
#                         bare names, looked for only in the data
#                         directories: ~/.local/share/qotview, then
#                         /usr/local/share/qotview and /usr/share/qotview
#                         (never the current directory or QOTPATH)
#   QOTVIEW_LOGIN_QUOTE   "off" (or no, 0, false): no quote for you
#   ${XDG_CONFIG_HOME:-~/.config}/qotview/no-login-quote
#                         present: no quote for you either
#   /etc/xdg/qotview/no-login-quote (under each of ${XDG_CONFIG_DIRS:-/etc/xdg})
#                         present: the administrator's switch, no quote for
#                         anyone
#
# A quote file that cannot be found or read prints nothing here; run
# `qotview --print --daily --data-dirs famous` by hand to see why.

__qotview_login_quote() {
  # zsh splits an unquoted variable only when asked; the list of files needs it.
  [ -n "${ZSH_VERSION-}" ] && setopt localoptions shwordsplit
  case $- in *i*) ;; *) return 0 ;; esac
  [ -t 0 ] && [ -t 1 ] || return 0
  [ -z "${QOTVIEW_LOGIN_QUOTE_SHOWN-}" ] || return 0
  case ${QOTVIEW_LOGIN_QUOTE-} in off | no | 0 | false) return 0 ;; esac
  [ ! -e "${XDG_CONFIG_HOME:-$HOME/.config}/qotview/no-login-quote" ] || return 0
  (IFS=:; for d in ${XDG_CONFIG_DIRS:-/etc/xdg}; do [ ! -e "$d/qotview/no-login-quote" ] || exit 1; done) ||
    return 0
  command -v qotview >/dev/null 2>&1 || return 0
  QOTVIEW_LOGIN_QUOTE_SHOWN=1
  export QOTVIEW_LOGIN_QUOTE_SHOWN
  qotview --print --daily --data-dirs ${QOTVIEW_LOGIN_FILES:-famous} 2>/dev/null
  return 0
}

# The hooks are written for eval: dash would not parse bash's and zsh's arrays.
case $- in
  *i*)
    if [ -n "${__qotview_login_waiting-}" ]; then
      :  # read a second time (profile.d, then ~/.bashrc): the first hook decides
    elif [ -n "${ZSH_VERSION-}" ]; then
      __qotview_login_waiting=1
      eval '__qotview_login_prompt() {
        precmd_functions=(${precmd_functions:#__qotview_login_prompt})
        unset __qotview_login_waiting
        __qotview_login_quote
        unset -f __qotview_login_quote __qotview_login_prompt
      }
      precmd_functions+=(__qotview_login_prompt)'
    elif case ${BASH_VERSION-} in '' | [1-4].* | 5.0.*) false ;; esac then
      # bash 5.1 runs each element of the PROMPT_COMMAND array. Ours goes
      # after element 0, which a ~/.bashrc that sets PROMPT_COMMAND replaces.
      __qotview_login_waiting=1
      eval 'PROMPT_COMMAND[0]=${PROMPT_COMMAND-}
      PROMPT_COMMAND+=(__qotview_login_prompt)
      __qotview_login_prompt() {
        local i
        for i in "${!PROMPT_COMMAND[@]}"; do
          [[ ${PROMPT_COMMAND[i]} != __qotview_login_prompt ]] || unset "PROMPT_COMMAND[i]"
        done
        unset __qotview_login_waiting
        __qotview_login_quote
        unset -f __qotview_login_quote __qotview_login_prompt
      }'
    else
      __qotview_login_quote
      unset -f __qotview_login_quote
    fi
    ;;
  *) unset -f __qotview_login_quote ;;
esac
