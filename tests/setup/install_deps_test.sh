#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# scripts/install-deps: the user's set holds no test tool, the test set holds the user's and
# the test tools, and --print lists without installing (apt-get and sudo, if called, fail).
set -u
script=$(realpath "${1:?usage: install_deps_test.sh INSTALL_DEPS}")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho called >>%s/called\nexit 1\n' "$fake" >"$fake/$tool"
    chmod +x "$fake/$tool"
done
print() { PATH="$fake:$PATH" "$script" --print "$1"; }

run=$(print run) || fail "--print run failed"
test=$(print test) || fail "--print test failed"
[ -e "$fake/called" ] && fail "--print called apt-get or sudo"

# Tools that only the tests, the fuzzers, the page or the package checks use.
for tool in libgtest-dev libgmock-dev libgmp-dev libbenchmark-dev libpng-dev zlib1g-dev clang-14 libfuzzer-14-dev tmux xvfb xdotool \
            imagemagick xterm librsvg2-bin libxml2-utils chromium emscripten nodejs lintian autopkgtest valgrind; do
    grep -qx "$tool" <<<"$run" && fail "the run set holds the test tool $tool"
    grep -qx "$tool" <<<"$test" || fail "the test set lacks $tool"
done
# What the program is built with and links.
for package in cmake g++ libncurses-dev libsixel-dev libsdl2-dev console-data \
               hershey-fonts-data; do
    grep -qx "$package" <<<"$run" || fail "the run set lacks $package"
done
for package in $run; do
    grep -qx "$package" <<<"$test" || fail "the test set lacks $package of the run set"
done
[ "$(sort <<<"$run" | uniq -d)" = "" ] || fail "the run set names a package twice"

for args in "" "--print" "--print bogus" "bogus" "run test"; do
    # shellcheck disable=SC2086
    PATH="$fake:$PATH" "$script" $args >/dev/null 2>&1
    status=$?
    [ $status = 2 ] || fail "install-deps $args: status $status, not 2"
done
[ -e "$fake/called" ] && fail "a malformed command line called apt-get or sudo"

[ $failures = 0 ] && echo "install-deps: all sets as expected"
exit $((failures > 0))
