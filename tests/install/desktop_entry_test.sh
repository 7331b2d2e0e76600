#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# The desktop entry passes desktop-file-validate without a warning or a hint, and starts the
# program in its window.
set -u
entry=${1:?usage: desktop_entry_test.sh ENTRY}
report=$(desktop-file-validate "$entry" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$report" ]; then
    printf '%s does not validate:\n%s\n' "$entry" "$report"
    exit 1
fi
grep -qx 'Exec=traccia --display=window' "$entry" || { echo "$entry does not start traccia in its window"; exit 1; }
grep -qx 'Terminal=false' "$entry" || { echo "$entry asks for a terminal"; exit 1; }
