# fish completion for datalith-catalog. The commands and each command's
# options are read from the tool's own --help texts, so that this file never
# lists them a second time.
function __datalith_catalog_commands
    datalith-catalog --help 2>/dev/null | string replace -rf '^  ([a-z]+)  +(.*)' '$1\t$2'
end
function __datalith_catalog_options
    set -l words (commandline -opc)
    datalith-catalog $words[2] --help 2>/dev/null | string match -r -- '.*' | while read -l line
        test -z "$line"; and break
        string match -ra -- '--[a-z][a-z-]*|-o\b' $line
    end
end
complete -c datalith-catalog -n '__fish_is_first_arg' -f -a '(__datalith_catalog_commands)'
complete -c datalith-catalog -n 'not __fish_is_first_arg; and string match -q -- "-*" (commandline -ct)' -a '(__datalith_catalog_options)'
