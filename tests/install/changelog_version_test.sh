#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# The configure-time check that debian/changelog's newest entry is of the project's version:
# each case is the entry's first line, the project's version, and whether CMake accepts it.
set -u
check=${1:?usage: changelog_version_test.sh CHANGELOG_VERSION_CMAKE}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
while IFS='|' read -r line version accepted; do
    [ -n "$line" ] || continue
    printf '%s\n\n  * An entry.\n' "$line" >"$scratch/changelog"
    if cmake -DCHANGELOG="$scratch/changelog" -DVERSION="$version" -P "$check" >"$scratch/out" 2>&1; then
        got=yes
    else
        got=no
        tr -s ' \n' '  ' <"$scratch/out" | grep -q "add an entry for it" || { echo "'$line': $(cat "$scratch/out")"; failed=1; }
    fi
    [ "$got" = "$accepted" ] || { echo "'$line' for $version: accepted $got, not $accepted"; failed=1; }
done <<'CASES'
traccia (0.1.0-1) unstable; urgency=medium|0.1.0|yes
traccia (0.1.0-12) unstable; urgency=medium|0.1.0|yes
traccia (0.2.0-1) unstable; urgency=medium|0.1.0|no
traccia (0.1.0) unstable; urgency=medium|0.1.0|no
traccia (0x1y0-1) unstable; urgency=medium|0.1.0|no
traccia (0.1.0-1~rc) unstable; urgency=medium|0.1.0|no
other (0.1.0-1) unstable; urgency=medium|0.1.0|no
CASES
# The message names the entry found.
printf 'traccia (0.2.0-1) unstable; urgency=medium\n' >"$scratch/changelog"
cmake -DCHANGELOG="$scratch/changelog" -DVERSION=0.1.0 -P "$check" 2>&1 | tr -s ' \n' '  ' | grep -q "is '0.2.0-1'" ||
    { echo "the message does not name the entry 0.2.0-1"; failed=1; }
exit $failed
