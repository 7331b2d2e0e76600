#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The bash completion, sourced as bash-completion does and alone: each case is a command line
# typed up to the cursor (a trailing blank starts a new word) and the completions expected.
# Every option that a command's --help names is among its completions, so that they cannot drift.
set -u
usage='usage: completion_test.sh COMPLETION TRACCIA [BASH_COMPLETION]'
completion=$(realpath "${1:?$usage}")
traccia=$(realpath "${2:?$usage}")
library=${3:-}

cases='
traccia |eval sample plot replay
traccia p|plot
traccia --|--display= --graphics= --scale --help --version
traccia --v|--version
traccia --display=w|window
traccia --display |auto terminal window
traccia --graphics=s|sixel symbols
traccia --display=window --s|--scale
traccia plot sin(w) --c|--cursor
traccia plot --from -3 --|--from --to --cursor --help
traccia sample -|--from --to --help
traccia replay keys --o|--out
traccia replay keys --out |fixture_folder
traccia plot -o |fixture_folder fixture_plot.png
traccia replay |fixture_folder fixture_notes.txt fixture_plot.png
traccia --scale 2 |--display= --graphics= --scale --help --version
traccia plot --cursor |
'

# The words of a line as bash splits them for completion: at blanks, and at "=" as a word of its own.
split_line() {
    local line=$1 word='' i char
    words=()
    for ((i = 0; i < ${#line}; i++)); do
        char=${line:i:1}
        case $char in
            ' ') [[ -n $word ]] && words+=("$word"); word='' ;;
            '=') [[ -n $word ]] && words+=("$word"); words+=('='); word='' ;;
            *) word+=$char ;;
        esac
    done
    words+=("$word")
}

# The completions of a line, sorted, one line each.
complete_line() {
    local line=$1
    split_line "$line"
    [[ ${words[-1]} == '' && ${words[-2]-} == '=' ]] && unset 'words[-1]'
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _traccia traccia "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}

run_cases() {
    local failed=0 line expected wanted got command option
    while IFS='|' read -r line expected; do
        [[ -z $line ]] && continue
        got=$(complete_line "$line" | tr '\n' ' ')
        read -ra wanted <<< "$expected"
        expected=$(printf '%s\n' "${wanted[@]}" | sed '/^$/d' | sort | tr '\n' ' ')
        if [[ $got != "$expected" ]]; then
            echo "${label}: '$line' completes to '$got', not '$expected'"
            failed=1
        fi
    done <<< "$cases"
    for command in eval sample plot replay; do
        got=$(complete_line "traccia $command -")
        for option in $("$traccia" "$command" --help | grep -oE '(^|[][ |(])--?[a-z][a-z0-9-]*' | sed 's/^[][ |(]//'); do
            if ! grep -qx -- "$option" <<< "$got"; then
                echo "${label}: 'traccia $command -' does not complete to $option, which its --help names"
                failed=1
            fi
        done
    done
    return $failed
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" && mkdir fixture_folder && touch fixture_plot.png fixture_notes.txt || exit 1
# compopt works only while bash completes a line.
# shellcheck disable=SC2317
compopt() { :; }

status=0
if [[ -n $library ]]; then
    label='with bash-completion'
    # shellcheck source=/dev/null
    (source "$library" && source "$completion" && run_cases) || status=1
fi
label='alone'
# shellcheck source=/dev/null
(source "$completion" && ! declare -F _init_completion >/dev/null && run_cases) || status=1
exit $status
