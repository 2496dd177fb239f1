#!/usr/bin/env bash
# The Debian package as a distribution would take it, and the install rules
# as a packager uses them:
#   package_test.sh BUILD_DIR VERSION PROGRAM...
# (the PROGRAMs: the data book's programs, from the list of the programs)
# builds the .deb with CPack, runs lintian on it (no error, no warning),
# unpacks it into a scratch root and runs every program's --help and
# --version there, sources the bash completions, then installs the build
# with DESTDIR and another prefix and runs the relocated programs. The
# scratch directory is removed at the end.
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
shift 2
(($# > 0)) || { echo "usage: package_test.sh BUILD_DIR VERSION PROGRAM..." >&2; exit 2; }
book_programs=("$@")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pack" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$scratch"/pack/datalith_*.deb)
echo "package: $(basename "$deb")"

# lintian: an error or a warning fails the test; the informational tags are
# shown.
lintian_status=0
lintian --fail-on error,warning --info "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$scratch/lintian.log" || true
[[ $lintian_status -eq 0 ]] || fail "lintian"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ $depends == *libsqlite3-0* ]] || fail "the dependency on SQLite was not found"
[[ $(dpkg-deb -f "$deb" Maintainer) != *localhost* ]] || fail "the maintainer's address is a machine's"

# Unpacked into a scratch root: the programs answer from there.
root="$scratch/root"
dpkg -x "$deb" "$root"
check_programs() {  # PREFIX
  local program
  for program in "$1"/bin/datalith "$1"/bin/datalith-catalog "${book_programs[@]/#/$1/libexec/datalith/}"; do
    [[ -x $program ]] || fail "$program is missing"
    "$program" --help | grep -q "^usage: $(basename "$program")" || fail "$program --help"
    case $("$program" --version) in
      "datalith $version" | "$(basename "$program") (datalith) $version") ;;
      *) fail "$program --version" ;;
    esac
  done
  "$1"/bin/datalith-catalog check "$1"/share/datalith/diskette 2>/dev/null || fail "the installed diskette does not pass check"
  local completion
  completion=$(bash -c "source '$1/share/bash-completion/completions/datalith-catalog'; complete -p datalith-catalog")
  [[ $completion == *_datalith_catalog* ]] || fail "the bash completion of datalith-catalog"
  bash -c "source '$1/share/bash-completion/completions/datalith'; complete -p datalith" >/dev/null ||
    fail "the bash completion of datalith"
}
check_programs "$root/usr"
for page in datalith datalith-catalog; do
  gzip -t "$root/usr/share/man/man1/$page.1.gz" || fail "the manual page $page.1"
done
rm -rf "$root"

# The install rules with DESTDIR and another prefix: everything lands under
# both, and the launcher finds its programs relative to itself.
outside=absent
[[ ! -e /opt/datalith ]] || outside=present
DESTDIR="$scratch/dest" cmake --install "$build" --prefix /opt/datalith >/dev/null
[[ $outside == present || ! -e /opt/datalith ]] || fail "the install wrote outside DESTDIR"
check_programs "$scratch/dest/opt/datalith"
echo "the package and the install rules pass"
