#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# make check runs ctest -L unit: those are exactly the tests of traccia_unit_tests, and every
# other test is labelled e2e, so that make test (everything) and make check (unit) lose none.
set -u
build=${1:?usage: test_labels_test.sh BUILD_DIR UNIT_TESTS}
unit_program=${2:?usage: test_labels_test.sh BUILD_DIR UNIT_TESTS}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

names() { ctest --test-dir "$build" -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p' | sort; }
all=$(names)
unit=$(names -L '^unit$')
e2e=$(names -L '^e2e$')
# The program's own list, suite.case, as gtest_discover_tests names them.
expected=$("$unit_program" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }' | sort)

[ "$unit" = "$expected" ] || fail "the tests labelled unit are not those of traccia_unit_tests:
$(diff <(echo "$expected") <(echo "$unit") | head -20)"
both=$(comm -12 <(echo "$unit") <(echo "$e2e"))
[ -z "$both" ] || fail "labelled unit and e2e: $both"
neither=$(comm -23 <(echo "$all") <(sort -u <(echo "$unit"; echo "$e2e")))
[ -z "$neither" ] || fail "labelled neither unit nor e2e: $neither"
[ -n "$unit" ] && [ -n "$e2e" ] || fail "no unit or no e2e test at all"

[ $failures = 0 ] && echo "labels: $(wc -l <<<"$unit") unit tests, $(wc -l <<<"$e2e") others"
exit $((failures > 0))
