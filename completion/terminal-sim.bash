# bash completion for terminal-sim: its options, the devices the driver
# options take, and the programs.
_terminal_sim() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    local programs="Velkin Tarnell"
    local devices="FIO1: GPR1: BKL1: SDH1: HAL"
    case $prev in
        --script|--transcript) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --state) COMPREPLY=($(compgen -d -- "$cur")); return ;;
        --absent|--refuse) COMPREPLY=($(compgen -W "$devices" -- "$cur")); return ;;
        --controls) COMPREPLY=($(compgen -W "$programs" -- "$cur")); return ;;
        --code-page|--device-id|--device-id-hex|--fail) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--script --transcript --absent --refuse --code-page --state --device-id
            --device-id-hex --status --reset --controls --fail --fail-startup --version --help" -- "$cur"))
    else
        COMPREPLY=($(compgen -W "$programs" -- "$cur"))
    fi
}
complete -F _terminal_sim terminal-sim
