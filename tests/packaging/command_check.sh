#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/check-commands.sh on a small tree with the project's setup.sh and a run.sh that calls
# programs of every kind: it names each call of a program that no listed package provides, by file
# and line, and nothing else.
#   command_check.sh SOURCE_DIR
set -u
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/dimen-commands.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$source_dir/scripts/setup.sh" "$work/scripts/setup.sh"

# Calls of every kind: the dimen-planted-* programs exist nowhere, valgrind is not listed.
cat >"$work/run.sh" <<'SH'
#!/usr/bin/env bash
@ runs: dimen-planted-declared
@ runs if installed: dimen-planted-optional
helper() { sed -n 1p "$0"; }
within() { shift; "$@"; }
helper
xdotool search --class dimen
dimen-planted-unknown --now
x=$(dimen-planted-in-substitution)
$sudo dimen-planted-after-variable -y
"$formatter" --dry-run "$x"
within 10 sh -c 'grep -q x /dev/null || dimen-planted-in-string'
env -i PATH=/usr/bin HOME="$x" dimen-planted-after-env
"$x/bin/dimen-built" --help
valgrind --version
dimen-planted-optional
SH
# (written with @ here, so that the check of this tree's own scripts takes them for no comments of this file)
sed -i 's/^@ runs/# runs/' "$work/run.sh"
out=$("$source_dir/scripts/check-commands.sh" "$work" 2>&1)
status=$?
failures=0
expect() {  # expect TEXT: the output holds the line
    grep -qxF -- "$1" <<<"$out" || { echo "FAIL: no line '$1' in:" >&2; echo "$out" >&2; failures=$((failures + 1)); }
}
[ "$status" = 1 ] || { echo "FAIL: exit status $status, not 1" >&2; failures=$((failures + 1)); }
expect "run.sh:2: dimen-planted-declared: not installed here, so no listed package provides it"
expect "run.sh:8: dimen-planted-unknown: not installed here, so no listed package provides it"
expect "run.sh:9: dimen-planted-in-substitution: not installed here, so no listed package provides it"
expect "run.sh:10: dimen-planted-after-variable: not installed here, so no listed package provides it"
expect "run.sh:12: dimen-planted-in-string: not installed here, so no listed package provides it"
expect "run.sh:13: dimen-planted-after-env: not installed here, so no listed package provides it"
want=6
# A program that is installed, from a package that setup.sh does not list.
if valgrind=$(command -v valgrind); then
    expect "run.sh:15: valgrind: $valgrind is in valgrind, which scripts/setup.sh does not list"
    want=7
fi
expect "check-commands: $want calls of programs that scripts/setup.sh does not install"
reported=$(grep -c '^run\.sh:' <<<"$out")
[ "$reported" = "$want" ] || { echo "FAIL: $reported calls reported, not $want:" >&2; echo "$out" >&2; failures=$((failures + 1)); }

# Without the planted calls the same tree passes.
sed -i '/dimen-planted\|valgrind/d' "$work/run.sh"
out=$("$source_dir/scripts/check-commands.sh" "$work" 2>&1) ||
    { echo "FAIL: the tree without the planted calls fails:" >&2; echo "$out" >&2; failures=$((failures + 1)); }
exit $((failures != 0))
