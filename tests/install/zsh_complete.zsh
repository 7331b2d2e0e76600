#!/bin/zsh -f
# SPDX-License-Identifier: GPL-2.0-or-later
# Types each LINE into an interactive zsh on a pseudo-terminal, with compinit loading the
# completion, presses Tab, and prints the words the completion offered, on one line per LINE.
# The offers are read where every completion function hands them to zsh: compadd, wrapped.
#
#   zsh_complete.zsh COMPLETION LINE...
zmodload zsh/zpty || exit 1
completion=${1:?usage: zsh_complete.zsh COMPLETION LINE...}
shift
here=$(mktemp -d) || exit 1
trap 'zpty -d shell 2>/dev/null; rm -rf $here' EXIT
cp $completion $here/_traccia || exit 1

# Waits until the shell has run everything typed so far (at most 60 s).
sync_shell() {
  zpty -w shell "print -r -- $1 >| $here/done"
  local tries=0
  until [[ $(<$here/done) == $1 ]] 2>/dev/null; do
    (( ++tries > 1200 )) && { print -u2 "zsh did not answer"; exit 1 }
    sleep 0.05
  done
}

zpty -b shell 'zsh -f -i' || exit 1
zpty -w shell "PS1='> '; LISTMAX=10000; fpath=($here \$fpath); autoload -Uz compinit; compinit -u -d $here/dump"
# Calls with -O, -A or -D only ask compadd what would match; the others add the offers.
zpty -w shell "compadd() { if (( \${@[(I)-[OAD]*]} == 0 )); then local -a offered;" \
  "builtin compadd -O offered \"\$@\"; print -rl -- \$offered >>$here/offers; fi; builtin compadd \"\$@\"; }"
sync_shell ready
n=0
for line in "$@"; do
  : >| $here/offers
  # Tab, then Ctrl-U to drop the line whatever the completion put on it.
  zpty -w -n shell "$line"$'\t\C-u'
  sync_shell case$((++n))
  print -r -- ${(j: :)${(u)${(f)"$(<$here/offers)"}}}
done
