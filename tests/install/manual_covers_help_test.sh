#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Every command, option, option value and environment variable that `traccia --help` and each
# command's --help name appears in the manual page, so that the two cannot drift apart.
set -u
traccia=${1:?usage: manual_covers_help_test.sh TRACCIA MANUAL}
manual=${2:?usage: manual_covers_help_test.sh TRACCIA MANUAL}

# The page's source with its dashes and font changes written plainly.
page=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(em/-/g' "$manual")
help=$("$traccia" --help) || { echo "traccia --help failed"; exit 1; }
commands=$(printf '%s\n' "$help" | grep -o 'traccia [a-z][a-z]*' | sed 's/traccia //' | sort -u)
[ -n "$commands" ] || { echo "no command found in traccia --help"; exit 1; }
for command in $commands; do
    help="$help
$("$traccia" "$command" --help)" || { echo "traccia $command --help failed"; exit 1; }
done

named=$(
    printf '%s\n' "$commands" | sed 's/^/traccia /'
    printf '%s\n' "$help" | grep -oE '(^|[][ |(])--?[a-z][a-z0-9-]*' | sed 's/^[][ |(]//'
    printf '%s\n' "$help" | grep -oE '=[a-z0-9]+(\|[a-z0-9]+)+' | sed 's/[=|]/\n/g'
    printf '%s\n' "$help" | grep -oE 'TRACCIA_[A-Z_]+'
)
missing=0
for word in $(printf '%s\n' "$named" | sed 's/ /@/' | sort -u); do
    word=$(printf '%s' "$word" | tr '@' ' ')
    if ! printf '%s\n' "$page" | grep -qF -- "$word"; then
        echo "$manual does not name '$word', which --help names"
        missing=1
    fi
done
exit $missing
