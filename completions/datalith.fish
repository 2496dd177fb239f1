# fish completion for datalith. The options are read from the launcher's
# own --help, so that this file never lists them a second time.
function __datalith_options
    datalith --help 2>/dev/null | string replace -rf '^  (--[a-z-]+).*' '$1'
end
complete -c datalith -f -a '(__datalith_options)'
complete -c datalith -l diskette -r -a '(__fish_complete_directories)'
