# bash completion for datalith-catalog. The commands and each command's
# options are read from the tool's own --help texts, so that this file never
# lists them a second time; other words complete as file names.
_datalith_catalog() {
    local cur tool
    cur=${COMP_WORDS[COMP_CWORD]}
    tool=${COMP_WORDS[0]}
    if [[ $COMP_CWORD -eq 1 ]]; then
        local commands
        commands=$("$tool" --help 2>/dev/null | sed -n '/^commands:/,/^$/s/^  \([a-z]*\) .*/\1/p')
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi
    if [[ $cur == -* ]]; then
        local options
        options=$("$tool" "${COMP_WORDS[1]}" --help 2>/dev/null | sed '/^$/q' | grep -o -- '--[a-z][a-z-]*\|-o\b')
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -f -- "$cur"))
}
complete -o filenames -F _datalith_catalog datalith-catalog
