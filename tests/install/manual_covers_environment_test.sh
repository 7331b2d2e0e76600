#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Every environment variable the program reads is described in the manual page's ENVIRONMENT
# section. The variables are the names the sources hand to std::getenv, directly or through
# the small Variable and Setting helpers that wrap it.
set -u
usage='usage: manual_covers_environment_test.sh SOURCES MANUAL'
sources=${1:?$usage}
manual=${2:?$usage}

read=$(find "$sources" -name '*.cpp' ! -name '*_test.cpp' -exec grep -hE 'getenv\("|Variable\("|Setting\(' {} + |
       grep -oE '"[A-Z][A-Z0-9_]+"' | tr -d '"' | sort -u)
[ -n "$read" ] || { echo "no environment variable found in $sources"; exit 1; }
section=$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$manual" | sed 's/\\-/-/g')
missing=0
for variable in $read; do
    if ! printf '%s\n' "$section" | grep -qE "^\.(B|BR|TP) .*\b$variable\b"; then
        echo "$manual: ENVIRONMENT does not describe $variable, which the program reads"
        missing=1
    fi
done
exit $missing
