#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A shell's completion of traccia, loaded as that shell loads it, on the cases of
# completion_cases (each a command line typed up to the cursor and the completions expected);
# and every option that a command's --help names is among its completions, so that the two
# cannot drift. bash's is sourced as bash-completion does and alone, zsh's is loaded by compinit
# in an interactive zsh (zsh_complete.zsh), fish's answers `complete -C`.
set -u
usage='usage: completion_test.sh bash|zsh|fish COMPLETION TRACCIA [BASH_COMPLETION]'
shell=${1:?$usage}
completion=$(realpath "${2:?$usage}")
traccia=$(realpath "${3:?$usage}")
library=${4:-}
here=$(dirname "$(realpath "$0")")

lines=()
expected=()
while IFS='|' read -r line wanted not_for; do
    [[ -z $line || $line == '#'* || $not_for == "$shell:"* ]] && continue
    lines+=("$line")
    expected+=("$wanted")
done <"$here/completion_cases"
commands=(eval sample plot replay)
for command in "${commands[@]}"; do
    lines+=("traccia $command -")
done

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

# bash's completions of a line, on one line.
bash_complete_line() {
    local line=$1
    split_line "$line"
    [[ ${words[-1]} == '' && ${words[-2]-} == '=' ]] && unset 'words[-1]'
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _traccia traccia "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    echo "${COMPREPLY[*]}"
}

# The completions of every line, one line each, in the shell's own form.
answers() {
    local line
    case $shell in
        bash) for line in "${lines[@]}"; do bash_complete_line "$line"; done ;;
        zsh) timeout 300 zsh -f "$here/zsh_complete.zsh" "$completion" "${lines[@]}" ;;
        fish)
            for line in "${lines[@]}"; do
                # shellcheck disable=SC2016
                fish --no-config -c 'source $argv[1]; and complete -C $argv[2] | cut -f1' \
                    "$completion" "$line" | tr '\n' ' '
                echo
            done
            ;;
    esac
}

# Words sorted, in one form for all shells: --display=window is window; --display= and folder/
# lose their last character.
normal() { tr ' ' '\n' | sed -e 's/^--[a-z-]*=\(.\)/\1/' -e 's/[=/]$//' -e '/^$/d' | sort | tr '\n' ' '; }

check() {
    local got failed=0 i answer wanted command option
    got=$(answers) || { echo "$label: the completion failed"; return 1; }
    mapfile -t got <<<"$got"
    [[ ${#got[@]} == "${#lines[@]}" ]] || { echo "$label: ${#got[@]} answers for ${#lines[@]} lines"; return 1; }
    for i in "${!lines[@]}"; do
        answer=$(normal <<<"${got[i]}")
        if ((i < ${#expected[@]})); then
            wanted=$(normal <<<"${expected[i]}")
            [[ $answer == "$wanted" ]] && continue
            echo "$label: '${lines[i]}' completes to '$answer', not '$wanted'"
            failed=1
            continue
        fi
        command=${lines[i]#traccia }
        command=${command% -}
        # A short form listed beside its long one ("-h, --help") is completed as the long one.
        for option in $("$traccia" "$command" --help | grep -oE '(^|[][ |(])--?[a-z][a-z0-9-]*,?' |
                        sed -e 's/^[][ |(]//' -e '/,$/d'); do
            if [[ " $answer " != *" $option "* ]]; then
                echo "$label: 'traccia $command -' does not complete to $option, which its --help names"
                failed=1
            fi
        done
    done
    return $failed
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" && mkdir fixture_folder && touch fixture_plot.png fixture_plot.svg fixture_plot.pdf fixture_plot.wav fixture_notes.txt || exit 1

status=0
case $shell in
    bash)
        # compopt works only while bash completes a line.
        # shellcheck disable=SC2317
        compopt() { :; }
        if [[ -n $library ]]; then
            label='bash, with bash-completion'
            # shellcheck source=/dev/null
            (source "$library" && source "$completion" && check) || status=1
        fi
        label='bash, alone'
        # shellcheck source=/dev/null
        (source "$completion" && ! declare -F _init_completion >/dev/null && check) || status=1
        ;;
    zsh | fish)
        label=$shell
        "$shell" -n "$completion" || { echo "$label: $completion does not parse"; exit 1; }
        check || status=1
        ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
exit $status
