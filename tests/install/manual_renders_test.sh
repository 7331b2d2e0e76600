#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# The manual page renders with no warning, through man-db as users read it and through groff
# with every warning on.
set -u
manual=${1:?usage: manual_renders_test.sh MANUAL}
warnings=$( { MANWIDTH=80 man --warnings -l "$manual" >/dev/null; groff -ww -man -z "$manual"; } 2>&1 )
if [ -n "$warnings" ]; then
    printf '%s: warnings:\n%s\n' "$manual" "$warnings"
    exit 1
fi
