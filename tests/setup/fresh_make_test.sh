#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A fresh copy of the sources, as a user gets them: make builds the program and its two display
# modules and no test program, with no "Entering directory" noise; make install puts them under
# a prefix, make clean keeps what make uninstall needs, and make uninstall removes the files and
# the folders make install made, leaving a folder that was there before.
set -u
source_dir=$(realpath "${1:?usage: fresh_make_test.sh SOURCE_DIR}")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/traccia
mkdir "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude=node_modules -cf - . | tar -C "$copy" -xf -

if ! (cd "$copy" && make JOBS=8) >"$work/make.log" 2>&1; then
    cat "$work/make.log"
    fail "make failed"
fi
grep -q "Entering directory\|Leaving directory" "$work/make.log" && fail "make printed its directories"
grep -q "Built target traccia$" "$work/make.log" || fail "make did not show CMake's progress"
programs=$(cd "$copy/build/release" && find . -maxdepth 1 -type f -executable -printf '%f\n' | sort | tr '\n' ' ')
[ "$programs" = "traccia traccia-terminal.so traccia-window.so traccia_embed_fonts " ] ||
    fail "make built: $programs"

prefix=$work/prefix
mkdir -p "$prefix/share/applications"  # there before: uninstall leaves it
make -C "$copy" install PREFIX="$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "make install failed"; }
[ -x "$prefix/bin/traccia" ] || fail "make install did not install bin/traccia"
make -C "$copy" clean >/dev/null 2>&1 || fail "make clean failed"
make -C "$copy" uninstall >"$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log"; fail "make uninstall failed"; }
left=$(cd "$prefix" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./share ./share/applications " ] || fail "make uninstall left: $left"

make -C "$copy" uninstall >"$work/again.log" 2>&1 && fail "a second make uninstall succeeded"
grep -q "^traccia: .*is not known" "$work/again.log" || { cat "$work/again.log"; fail "make uninstall did not say what it cannot know"; }

[ $failures = 0 ] && echo "fresh make: the program alone, installed and uninstalled"
exit $((failures > 0))
