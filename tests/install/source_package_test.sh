#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the source package with scripts/build-source-package into SCRATCH, as a Debian
# developer makes it (git archive, dpkg-source -b), and checks it: the upstream tarball holds
# the tree without debian/, dpkg-source -x unpacks the package again whole, and lintian, down
# to the pedantic tags, reports nothing that debian/source/lintian-overrides does not explain.
set -u
usage='usage: source_package_test.sh SOURCE SCRATCH VERSION'
source=${1:?$usage}
scratch=${2:?$usage}
version=${3:?$usage}
fail() { echo "source package: $*"; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch" || fail "cannot make $scratch"
"$source/scripts/build-source-package" "$scratch" >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log"; fail "scripts/build-source-package failed"; }
orig=$scratch/traccia_$version.orig.tar.xz
set -- "$scratch"/traccia_"$version"-*.dsc
dsc=$1
[ $# -eq 1 ] && [ -f "$dsc" ] || fail "not one traccia_$version-*.dsc; made: $(ls "$scratch")"
[ -f "$orig" ] || fail "no $orig"

# The upstream tarball: one folder, traccia-VERSION, with the build and no packaging.
tar -t -f "$orig" >"$scratch/orig.list" || fail "cannot list $orig"
grep -v "^traccia-$version/" "$scratch/orig.list" | head -1 | grep -q . &&
    fail "$orig holds files outside traccia-$version/: $(grep -v "^traccia-$version/" "$scratch/orig.list" | head -3)"
for file in CMakeLists.txt Makefile COPYING NOTICE src/app/main.cpp; do
    grep -qx "traccia-$version/$file" "$scratch/orig.list" || fail "$orig lacks $file"
done
grep -q "^traccia-$version/debian/" "$scratch/orig.list" && fail "$orig holds debian/, which the package's own tarball carries"

# Unpacked again, it is the tree that was archived: every file git knows, debian/ included.
(cd "$scratch" && dpkg-source -x "$(basename "$dsc")" unpacked) >"$scratch/unpack.log" 2>&1 ||
    { cat "$scratch/unpack.log"; fail "dpkg-source -x failed"; }
for file in debian/rules debian/control debian/copyright debian/tests/control debian/source/lintian-overrides \
    CMakeLists.txt; do
    cmp -s "$source/$file" "$scratch/unpacked/$file" || fail "the unpacked $file is not the tree's"
done

# lintian on the .dsc, every tag down to the pedantic ones: none may be left.
# Its complaint about running as root goes to standard error, apart from the tags.
lintian -I --pedantic --tag-display-limit 0 "$dsc" >"$scratch/lintian.log" 2>"$scratch/lintian.err"
status=$?
cat "$scratch/lintian.log"
[ $status -eq 0 ] || { cat "$scratch/lintian.err"; fail "lintian failed (status $status)"; }
tags=$(grep -v '^N:' "$scratch/lintian.log")
[ -z "$tags" ] || fail "lintian reports tags that debian/source/lintian-overrides does not explain"
echo "source package: $(basename "$dsc") clean"
