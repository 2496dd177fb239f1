# bash completion for datalith. The options are read from the launcher's
# own --help, so that this file never lists them a second time.
_datalith() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    if [[ $prev == --diskette ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
        return
    fi
    local options
    options=$("${COMP_WORDS[0]}" --help 2>/dev/null | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
}
complete -F _datalith datalith
