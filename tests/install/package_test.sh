#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian package from the build tree into SCRATCH, unpacks it there and runs what it
# holds: the program as installed, its files where Debian expects them, lintian without errors.
set -u
usage='usage: package_test.sh BUILD_DIR SCRATCH LIBDIR VERSION README'
build=${1:?$usage}
scratch=${2:?$usage}
libdir=${3:?$usage}
version=${4:?$usage}
readme=${5:?$usage}
fail() { echo "package: $*"; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch" || fail "cannot make $scratch"
cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$scratch/traccia_$version-1_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$scratch")"
root=$scratch/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"

# The control fields that apt shows and uses.
[ "$(dpkg-deb -f "$deb" Section)" = math ] || fail "Section is not math"
depends=$(dpkg-deb -f "$deb" Depends)
# The C++ runtime is linked into the program (see the top CMakeLists.txt): libc and libpng remain.
case $depends in *libc6*libpng16* | *libpng16*libc6*) ;; *) fail "Depends lacks the linked libraries: $depends" ;; esac

# Every file in its place, the program and the display modules stripped.
for file in usr/bin/traccia usr/share/man/man1/traccia.1.gz usr/share/applications/traccia.desktop \
    usr/share/icons/hicolor/16x16/apps/traccia.png usr/share/icons/hicolor/256x256/apps/traccia.png \
    usr/share/bash-completion/completions/traccia \
    usr/share/doc/traccia/copyright usr/share/doc/traccia/changelog.Debian.gz; do
    [ -f "$root/$file" ] || fail "no /$file"
done
for module in "$build"/traccia-*.so; do
    [ -e "$module" ] || continue
    installed=$root/usr/$libdir/traccia/$(basename "$module")
    [ -f "$installed" ] || fail "no /usr/$libdir/traccia/$(basename "$module")"
    file -L "$installed" | grep -q ', stripped' || fail "$installed is not stripped"
done
file "$root/usr/bin/traccia" | grep -q ', stripped' || fail "/usr/bin/traccia is not stripped"

# The unpacked program runs, and draws what the program of the build tree draws.
program=$root/usr/bin/traccia
[ "$("$program" --version)" = "traccia $version" ] || fail "--version printed '$("$program" --version)'"
"$program" plot 'sin(w)' --from -3 --to 3 -o "$scratch/installed.png" || fail "the unpacked traccia plot failed"
"$build/traccia" plot 'sin(w)' --from -3 --to 3 -o "$scratch/built.png" || fail "the built traccia plot failed"
cmp "$scratch/installed.png" "$scratch/built.png" || fail "the unpacked program's plot differs from the build tree's"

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

# lintian: no errors, and each warning listed in the README with the reason it is kept.
lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1
status=$?
cat "$scratch/lintian.log"
[ $status -eq 0 ] || fail "lintian found errors"
for tag in $(sed -n 's/^W: traccia: \([a-z0-9-]*\).*/\1/p' "$scratch/lintian.log" | sort -u); do
    grep -q -- "^- \`$tag\`:" "$readme" || fail "lintian warns $tag, which $readme does not list"
done
