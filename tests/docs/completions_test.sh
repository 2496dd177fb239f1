#!/usr/bin/env bash
# The shell completions complete what the programs take: bash always, fish
# when it is installed.
#   completions_test.sh SOURCE_DIR BIN_DIR
set -euo pipefail
source_dir=$1
export PATH="$2:$PATH"
fail() { echo "FAIL: $*" >&2; exit 1; }

# bash: the files register their functions, and these offer every command
# of the tool and the options of a command's usage.
bash -c "source '$source_dir/completions/datalith-catalog.bash'; complete -p datalith-catalog" | grep -q _datalith_catalog ||
  fail "bash: no completion registered for datalith-catalog"
bash -c "source '$source_dir/completions/datalith.bash'; complete -p datalith" | grep -q _datalith ||
  fail "bash: no completion registered for datalith"
words=$(bash -c "source '$source_dir/completions/datalith-catalog.bash'
  COMP_WORDS=(datalith-catalog ''); COMP_CWORD=1; _datalith_catalog; echo \${COMPREPLY[*]}")
for command in check list find search diff add set remove generate export import; do
  [[ " $words " == *" $command "* ]] || fail "bash: datalith-catalog does not complete '$command' ($words)"
done
words=$(bash -c "source '$source_dir/completions/datalith-catalog.bash'
  COMP_WORDS=(datalith-catalog search --f); COMP_CWORD=2; _datalith_catalog; echo \${COMPREPLY[*]}")
[[ $words == "--first --format" ]] || fail "bash: 'search --f' completes to '$words'"
words=$(bash -c "source '$source_dir/completions/datalith.bash'
  COMP_WORDS=(datalith --re); COMP_CWORD=1; _datalith; echo \${COMPREPLY[*]}")
[[ $words == "--reset" ]] || fail "bash: 'datalith --re' completes to '$words'"

if command -v fish >/dev/null; then
  words=$(fish -c "source '$source_dir/completions/datalith-catalog.fish'; complete -C 'datalith-catalog search --s'")
  [[ $words == "--second" ]] || fail "fish: 'search --s' completes to '$words'"
  words=$(fish -c "source '$source_dir/completions/datalith.fish'; complete -C 'datalith --mo'")
  [[ $words == "--modern-keys" ]] || fail "fish: 'datalith --mo' completes to '$words'"
else
  echo "fish is not installed: its completions are not tried"
fi
echo "the completions pass"
