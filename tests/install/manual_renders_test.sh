#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# The manual page renders with no warning, through man-db as users read it, through groff
# with every warning on and through mandoc's checks (style included), and its lines, as
# written and as shown 80 columns wide, stay within 80 columns.
set -u
manual=${1:?usage: manual_renders_test.sh MANUAL}
warnings=$( { MANWIDTH=80 man --warnings -l "$manual" >/dev/null; groff -ww -man -z "$manual"
              mandoc -Tlint "$manual"; } 2>&1 )
if [ -n "$warnings" ]; then
    printf '%s: warnings:\n%s\n' "$manual" "$warnings"
    exit 1
fi
# Columns are characters, not bytes: the page holds UTF-8 once shown.
long=$(LC_ALL=C.UTF-8 grep -n '.\{81\}' "$manual"
       MANWIDTH=80 man -l "$manual" 2>/dev/null | col -bx | LC_ALL=C.UTF-8 grep '.\{81\}' | sed 's/^/shown: /')
if [ -n "$long" ]; then
    printf '%s: lines wider than 80 columns:\n%s\n' "$manual" "$long"
    exit 1
fi
