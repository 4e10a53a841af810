# SPDX-License-Identifier: MIT
# The quote of the day when a terminal session starts, printed by qotview.
#
# For every user: copy this file to /etc/profile.d/qotview-login-quote.sh.
# For yourself: add `. /usr/share/doc/qotview/examples/login-quote.sh` (or a
# copy of it) to ~/.profile, ~/.bashrc or ~/.zshrc.
#
# It prints only in an interactive shell whose input and output are a
# terminal, so scp, rsync, `ssh host command`, cron jobs and scripts see
# nothing, and only once per login: shells started inside the session (a
# nested shell, a second file sourcing this one) stay quiet.
#
# Settings, from the environment:
#   QOTVIEW_LOGIN_FILES   the quote files to pick from (default: famous);
#                         names as qotview --print takes them
#   QOTVIEW_LOGIN_QUOTE   "off" (or no, 0, false): no quote for you
# or the file ${XDG_CONFIG_HOME:-~/.config}/qotview/no-login-quote, which
# turns it off too (touch it to opt out, remove it to opt in again).
#
# A quote file that cannot be found or read prints nothing here; run
# `qotview --print --daily famous` by hand to see why.

__qotview_login_quote() {
  # zsh splits an unquoted variable only when asked; the list of files needs it.
  [ -n "${ZSH_VERSION-}" ] && setopt localoptions shwordsplit
  case $- in *i*) ;; *) return 0 ;; esac
  [ -t 0 ] && [ -t 1 ] || return 0
  [ -z "${QOTVIEW_LOGIN_QUOTE_SHOWN-}" ] || return 0
  case ${QOTVIEW_LOGIN_QUOTE-} in off | no | 0 | false) return 0 ;; esac
  [ ! -e "${XDG_CONFIG_HOME:-$HOME/.config}/qotview/no-login-quote" ] || return 0
  command -v qotview >/dev/null 2>&1 || return 0
  QOTVIEW_LOGIN_QUOTE_SHOWN=1
  export QOTVIEW_LOGIN_QUOTE_SHOWN
  qotview --print --daily ${QOTVIEW_LOGIN_FILES:-famous} 2>/dev/null
  return 0
}
__qotview_login_quote
unset -f __qotview_login_quote
