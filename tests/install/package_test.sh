#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian package with `make deb` into SCRATCH, unpacks it there and runs what it
# holds: the program as installed, its files where Debian expects them, the copyright file in
# the machine-readable format, the unit tests run by the package build, the package's own
# tests (debian/tests, which autopkgtest runs on the installed package) on the unpacked
# program, and lintian, pedantic, with nothing to say but what the guide to working on
# traccia explains.
set -u
usage='usage: package_test.sh SOURCE BUILD_DIR SCRATCH LIBDIR VERSION'
source=${1:?$usage}
build=${2:?$usage}
scratch=${3:?$usage}
libdir=${4:?$usage}
version=${5:?$usage}
guide=$source/docs/working-on-it.md
fail() { echo "package: $*"; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch" || fail "cannot make $scratch"
make -C "$source" deb DEB_DIR="$scratch" JOBS=4 >"$scratch/build.log" 2>&1 ||
    { tail -50 "$scratch/build.log"; fail "make deb failed"; }
# dh_auto_test ran the unit tests (ctest -L unit), and they passed.
grep -q '^100% tests passed, 0 tests failed out of [1-9]' "$scratch/build.log" ||
    fail "the package build ran no unit tests, or some failed: $(grep -m1 'tests passed' "$scratch/build.log")"
arch=$(dpkg --print-architecture)
set -- "$scratch"/traccia_"$version"-*_"$arch".deb
deb=$1
[ $# -eq 1 ] && [ -f "$deb" ] || fail "not one traccia_$version-*_$arch.deb; make deb made: $(ls "$scratch")"
changes=${deb%.deb}.changes
dbgsym=$(printf '%s' "$deb" | sed 's|/traccia_\([^/]*\)$|/traccia-dbgsym_\1|')
[ -f "$changes" ] || fail "no $changes"
[ -f "$dbgsym" ] || fail "no debug symbols package $dbgsym"
root=$scratch/root
dpkg-deb -x "$deb" "$root" && dpkg-deb -x "$dbgsym" "$scratch/dbgsym" || fail "dpkg-deb -x failed"

# The control fields that apt shows and uses. The program links libc and libm alone (the C++
# runtime is linked in, see the top CMakeLists.txt); the display modules bring the rest.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = math ] || fail "Section is not math"
depends=$(field Depends)
for library in libc6 libtinfo6 libsixel1 libsdl2-2.0-0; do
    case ", $depends" in *", $library "*) ;; *) fail "Depends lacks $library: $depends" ;; esac
done
case $depends in *libstdc++*) fail "Depends names the C++ runtime, which is linked in: $depends" ;; esac
# libpng only reads the pictures back in the tests.
case $depends in *libpng*) fail "Depends names libpng, which the program does not link: $depends" ;; esac
# The PNGs are deflated by the program's own code.
case $depends in *libdeflate*|*zlib*) fail "Depends names a compression library, which the program does not link: $depends" ;; esac
# Built-Using names the exact source versions whose data the build compiled in.
built_using=$(field Built-Using)
for package in console-data hershey-fonts-data libstdc++-12-dev; do
    expected=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "$package") ||
        fail "$package is not installed"
    case "$built_using," in *"$expected,"*) ;; *) fail "Built-Using lacks '$expected': $built_using" ;; esac
done

# Every file in its place.
for file in usr/bin/traccia usr/share/man/man1/traccia.1.gz usr/share/applications/traccia.desktop \
    usr/share/icons/hicolor/16x16/apps/traccia.png usr/share/icons/hicolor/256x256/apps/traccia.png \
    usr/share/bash-completion/completions/traccia usr/share/zsh/vendor-completions/_traccia \
    usr/share/fish/vendor_completions.d/traccia.fish \
    usr/share/doc/traccia/copyright usr/share/doc/traccia/changelog.Debian.gz; do
    [ -f "$root/$file" ] || fail "no /$file"
done
binaries=$root/usr/bin/traccia
for module in "$build"/traccia-*.so; do
    [ -e "$module" ] || continue
    installed=$root/usr/$libdir/traccia/$(basename "$module")
    [ -f "$installed" ] || fail "no /usr/$libdir/traccia/$(basename "$module")"
    binaries="$binaries $installed"
done
# Stripped, with the debug symbols of each in the -dbgsym package, found by its build id.
for binary in $binaries; do
    file -L "$binary" | grep -q ', stripped' || fail "$binary is not stripped"
    id=$(readelf -n "$binary" | sed -n 's/^ *Build ID: *//p')
    [ -n "$id" ] || fail "$binary has no build id"
    debug=usr/lib/debug/.build-id/$(printf '%s' "$id" | cut -c1-2)/$(printf '%s' "$id" | cut -c3-).debug
    [ -f "$scratch/dbgsym/$debug" ] || fail "no /$debug in $(basename "$dbgsym") for $binary"
done

# The copyright file: machine-readable, the program under GPL-2+, the fonts' licences with it.
copyright=$root/usr/share/doc/traccia/copyright
[ "$(head -1 "$copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
    fail "the copyright file does not begin with the DEP-5 Format line: $(head -1 "$copyright")"
for line in 'License: GPL-2+' 'License: GPL-2' 'License: hershey-license' \
    'A. V. Hershey while working at the U. S.' '(mit-eddie!ci-dandelion!hurt)'; do
    grep -qF -- "$line" "$copyright" || fail "the copyright file lacks '$line'"
done

# The unpacked program runs, and draws what the program of the build tree draws.
program=$root/usr/bin/traccia
[ "$("$program" --version | head -1)" = "traccia $version" ] || fail "--version printed '$("$program" --version)'"
"$program" plot 'sin(w)' --from -3 --to 3 -o "$scratch/installed.png" || fail "the unpacked traccia plot failed"
"$build/traccia" plot 'sin(w)' --from -3 --to 3 -o "$scratch/built.png" || fail "the built traccia plot failed"
cmp "$scratch/installed.png" "$scratch/built.png" || fail "the unpacked program's plot differs from the build tree's"

# The package's tests, as autopkgtest runs them (from the source tree, with a scratch folder of
# their own in AUTOPKGTEST_TMP), on the unpacked program first on PATH.
tests=$(sed -n 's/^Tests: *//p' "$source/debian/tests/control" | tr ',' ' ')
[ -n "$tests" ] || fail "debian/tests/control names no test"
for test in $tests; do
    mkdir -p "$scratch/autopkgtest/$test"
    (cd "$source" && PATH="$root/usr/bin:$PATH" AUTOPKGTEST_TMP="$scratch/autopkgtest/$test" "debian/tests/$test") \
        >"$scratch/autopkgtest/$test.log" 2>&1 ||
        { cat "$scratch/autopkgtest/$test.log"; fail "debian/tests/$test failed on the unpacked program"; }
done

# The unpacked program finds its window module where it was installed: with no display to open,
# both programs fail alike, past loading it, rather than one of them not finding the module.
# A sanitized build is run without its leak check there: D-Bus, under SDL, keeps memory to the end.
if [ -e "$build/traccia-window.so" ]; then
    for which in installed built; do
        [ $which = installed ] && run=$program || run=$build/traccia
        env -u WAYLAND_DISPLAY DISPLAY=:nowhere SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 \
            timeout 60 "$run" --display=window \
            </dev/null >/dev/null 2>"$scratch/$which.err"
        echo "status $?" >>"$scratch/$which.err"
    done
    grep -q 'display is not available' "$scratch/built.err" && fail "the build tree's program: $(cat "$scratch/built.err")"
    cmp -s "$scratch/installed.err" "$scratch/built.err" ||
        fail "the unpacked program: $(cat "$scratch/installed.err"); the build tree's: $(cat "$scratch/built.err")"
fi

# lintian on both packages, every tag down to the pedantic ones: each tag it reports is one
# that the guide lists, under Packaging, with the reason it is kept.
lintian -I --pedantic --tag-display-limit 0 "$changes" >"$scratch/lintian.log" 2>&1
status=$?
cat "$scratch/lintian.log"
[ $status -eq 0 ] || fail "lintian failed (status $status)"
grep -v -e '^running with root privileges' -e '^N:' "$scratch/lintian.log" | while read -r line; do
    tag=$(printf '%s\n' "$line" | sed -n 's/^[EWIPX]: traccia[a-z-]*\( [a-z]*\)\{0,1\}: \([a-z0-9+.-]*\).*/\2/p')
    [ -n "$tag" ] || fail "lintian said what this test cannot read: $line"
    grep -q -- "^- \`$tag\`:" "$guide" || fail "lintian reports $tag, which $guide does not list"
done || exit 1
