# SPDX-License-Identifier: GPL-2.0-or-later
# fish completion for traccia: the commands, their options and the options' values. An option
# already on the line is not offered again, and none after "--".

# The command of the line being completed (its first word), or nothing for the interactive program.
function __traccia_command
    set -l words (commandline -opc)
    contains -- "$words[2]" eval sample plot replay; and echo $words[2]
end

# True while OPTION may be offered to COMMAND ("" for the interactive program): the line is
# that command's, and neither OPTION nor "--" is on it yet. The option just before the word
# being completed is the one whose value that word is.
function __traccia_offers -a command option
    test "$(__traccia_command)" = "$command"; or return 1
    set -l words (commandline -opc)[2..]
    test "$words[-1]" = $option; and set -e words[-1]
    for word in $words
        test $word = --; and return 1
        test (string replace -r '=.*' '' -- $word) = $option; and return 1
    end
    return 0
end

# The same for an option that takes no value: the word before the one being completed is
# never its value, so that a flag just given is not offered again.
function __traccia_offers_flag -a command option
    __traccia_offers $command $option; or return 1
    not contains -- $option (commandline -opc)
end

# PNG, SVG, PDF and WAV files and folders, as bash's completion offers them.
function __traccia_picture_files
    string match -r -- '^[^\t]*(?:\.png|\.svg|\.pdf|\.wav|/)(?:\t.*)?$' (__fish_complete_suffix .png)
end

complete -c traccia -f
complete -c traccia -n 'test (count (commandline -opc)) -eq 1' -a eval -d 'evaluate expressions'
complete -c traccia -n 'test (count (commandline -opc)) -eq 1' -a sample -d 'sample expressions at the 201 abscissae'
complete -c traccia -n 'test (count (commandline -opc)) -eq 1' -a plot -d 'draw the plot into a PNG, SVG, PDF or WAV file'
complete -c traccia -n 'test (count (commandline -opc)) -eq 1' -a replay -d 'run the program headless on scripted keys'

complete -c traccia -n '__traccia_offers "" --display' -l display -x -a 'auto terminal window text' -d 'where the program runs'
complete -c traccia -n '__traccia_offers "" --graphics' -l graphics -x -a 'kitty sixel iterm2 symbols ascii' \
    -d "the terminal's picture protocol"
complete -c traccia -n '__traccia_offers "" --scale' -l scale -x -a '(seq 1 16)' -d "the window's starting scale"
complete -c traccia -n '__traccia_offers "" --version' -l version -d 'show the version'
for command in replay ""
    complete -c traccia -n "__traccia_offers '$command' --sonify" -l sonify -d 'sound each crosshair step'
end

for command in eval sample plot replay ""
    complete -c traccia -n "__traccia_offers '$command' --help" -l help -d 'show the usage'
end
for command in sample plot
    complete -c traccia -n "__traccia_offers $command --from" -l from -x -d 'the left end of the domain'
    complete -c traccia -n "__traccia_offers $command --to" -l to -x -d 'the right end of the domain'
end
complete -c traccia -n '__traccia_offers plot --cursor' -l cursor -x -d 'the sample the crosshair is on (0 to 200)'
complete -c traccia -n '__traccia_offers plot --scale' -l scale -x -a '(seq 1 8)' \
    -d 'each pixel N x N, the page N times larger'
complete -c traccia -n '__traccia_offers_flag plot --paper' -l paper -d 'ink on white paper'
complete -c traccia -n '__traccia_offers_flag plot --no-cursor' -l no-cursor -d 'without the crosshair and the readout'
complete -c traccia -n '__traccia_offers plot -o' -s o -x -a '(__traccia_picture_files)' \
    -d 'the PNG, SVG, PDF or WAV file, - for standard output'
complete -c traccia -n '__traccia_offers plot --duration' -l duration -x -a '(seq 2 20)' -d "the WAV's length in seconds"
complete -c traccia -n '__traccia_offers replay --out' -l out -x -a '(__fish_complete_directories)' \
    -d 'the folder of the snapshots'
complete -c traccia -n 'test "$(__traccia_command)" = replay' -F
