#!/bin/bash
# The bash completion, sourced as bash-completion does and alone: each case is a command line
# typed up to the cursor (a trailing blank starts a new word) and the completions expected.
set -u
completion=$(realpath "${1:?usage: completion_test.sh COMPLETION [BASH_COMPLETION]}")
library=${2:-}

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
traccia eval --from |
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

run_cases() {
    local failed=0 line expected got
    while IFS='|' read -r line expected; do
        [[ -z $line ]] && continue
        split_line "$line"
        [[ ${words[-1]} == '' && ${words[-2]-} == '=' ]] && unset 'words[-1]'
        COMP_WORDS=("${words[@]}")
        COMP_CWORD=$((${#words[@]} - 1))
        COMP_LINE=$line
        COMP_POINT=${#line}
        COMPREPLY=()
        _traccia traccia "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ')
        expected=$(printf '%s\n' $expected | sed '/^$/d' | sort | tr '\n' ' ')
        if [[ $got != "$expected" ]]; then
            echo "${label}: '$line' completes to '$got', not '$expected'"
            failed=1
        fi
    done <<< "$cases"
    return $failed
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" && mkdir fixture_folder && touch fixture_plot.png fixture_notes.txt || exit 1
# compopt works only while bash completes a line.
compopt() { :; }

status=0
if [[ -n $library ]]; then
    label='with bash-completion'
    (source "$library" && source "$completion" && run_cases) || status=1
fi
label='alone'
(source "$completion" && ! declare -F _init_completion >/dev/null && run_cases) || status=1
exit $status
