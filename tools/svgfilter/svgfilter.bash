# bash completion for svgfilter: commands, each command's options, the
# values some options take, and files. Needs nothing beyond bash itself.
_svgfilter() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local -a words=("${COMP_WORDS[@]}")
    local cword=$COMP_CWORD
    local commands="info render objects convert check"
    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi
    local load="--classic --tolerant -q --quiet --help"
    local options
    case ${words[1]} in
        info) options="--width -w --height -h --size-mode --json $load" ;;
        render) options="-o --output --out-dir --width -w --height -h --zoom -z --dpi
                         --stretch --background -b --format -f --png-compression $load" ;;
        objects) options="$load" ;;
        convert) options="-o --output --out-dir --embed-images $load" ;;
        check) options="--json -q --quiet --help" ;;
        *) return ;;
    esac
    case $prev in
        -f | --format)
            COMPREPLY=($(compgen -W "png pdf svg ps" -- "$cur"))
            return
            ;;
        -b | --background)
            COMPREPLY=($(compgen -W "none white black transparent" -- "$cur"))
            return
            ;;
        --out-dir)
            COMPREPLY=($(compgen -d -- "$cur"))
            return
            ;;
        -o | --output)
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        -w | --width | -h | --height | -z | --zoom | --dpi | --size-mode | --png-compression)
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    # Folders, and the SVG files among the rest.
    local IFS=$'\n'
    COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X '!*.[sS][vV][gG]' -- "$cur"))
}
complete -o filenames -F _svgfilter svgfilter
