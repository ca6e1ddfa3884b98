#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion of dimen-cli: what it offers for typed command lines, and that its subcommands and options
# are the ones dimen-cli's own --help names, so the two cannot drift apart.
#   completion.sh COMPLETION_SCRIPT DIMEN_CLI
set -u
export LC_ALL=C
script=$1
cli=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/dimen-completion.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# shellcheck source=/dev/null
source "$script"

# Completes a command line as bash would with the cursor at its end; prints the offers sorted, space-separated.
offers() {
    local line=$1
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _dimen_cli dimen-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//'
}

check() {
    local line=$1 want=$2 got
    got=$(offers "$line")
    if [[ $got != "$want" ]]; then
        echo "FAIL: '$line' offers '$got', not '$want'" >&2
        failures=$((failures + 1))
    fi
}

cd "$work" || exit 1
mkdir sub
touch a.png B.TIF c.jpeg notes.txt run.msf page.pdf style.pcf scan.bmp

# line typed                              offers wanted
check 'dimen-cli '                        '--help --threads --version chain gap new print render segment show tangents'
check 'dimen-cli --threads '              ''
check 'dimen-cli --threads 4 '            '--help --threads --version chain gap new print render segment show tangents'
check 'dimen-cli --threads 4 segment --f' '--files-from --fill-holes --format'
check 'dimen-cli --threads=4 segment '    'B.TIF a.png c.jpeg scan.bmp sub/'
check 'dimen-cli se'                      'segment'
check 'dimen-cli --v'                     '--version'
check 'dimen-cli segment --f'             '--files-from --fill-holes --format'
check 'dimen-cli segment --files-from '  'B.TIF a.png c.jpeg notes.txt page.pdf run.msf scan.bmp style.pcf sub/'
check 'dimen-cli segment --format '       'csv json'
check 'dimen-cli segment --format j'      'json'
check 'dimen-cli chain --unit '           'cm m mm um'
check 'dimen-cli chain --unit m'          'm mm'
check 'dimen-cli segment '                'B.TIF a.png c.jpeg scan.bmp sub/'
check 'dimen-cli tangents a.png --pair '  ''
check 'dimen-cli tangents a.png --pair 1 ' ''
check 'dimen-cli segment --gray '         'auto auto-dark'
check 'dimen-cli tangents --gray '        ''
check 'dimen-cli segment --measure feret_m' 'feret_max feret_max_angle feret_min feret_min_angle'
check 'dimen-cli segment --measure feret_max,sol' 'feret_max,solidity'
check 'dimen-cli segment a'               'a.png'
check 'dimen-cli print '                  'run.msf sub/'
check 'dimen-cli print run.msf -o '       'page.pdf sub/'
check 'dimen-cli print run.msf --pcf '    'style.pcf sub/'
check 'dimen-cli show --format '          'json text'
check 'dimen-cli show '                   'run.msf sub/'
check 'dimen-cli show run.msf '           ''
check 'dimen-cli render '                 'run.msf sub/'
check 'dimen-cli render run.msf '         'B.TIF a.png c.jpeg scan.bmp sub/'
check 'dimen-cli render run.msf x.png '   ''
check 'dimen-cli new a.png -o '           'run.msf sub/'
check 'dimen-cli new a.png --output '     'run.msf sub/'
check 'dimen-cli segment a.png '          'B.TIF a.png c.jpeg scan.bmp sub/'
check 'dimen-cli segment --gray 1:2 '     'B.TIF a.png c.jpeg scan.bmp sub/'
check 'dimen-cli tangents --pair 1 2 '    'B.TIF a.png c.jpeg scan.bmp sub/'
check 'dimen-cli tangents --pair 1,2 '    'B.TIF a.png c.jpeg scan.bmp sub/'
check 'dimen-cli unknown '                ''
check 'dimen-cli segment sub/'            ''

# The subcommands and options that dimen-cli --help documents.
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z]\+\) .*/\1/p' | sort | tr '\n' ' ' | sed 's/ $//')
[[ -n $commands ]] || { echo "FAIL: no commands in $cli --help" >&2; failures=$((failures + 1)); }
check 'dimen-cli ' "--help --threads --version $commands"
# The options before the command that dimen-cli --help documents.
before=$("$cli" --help | sed -n '/^Before the command:/,/^$/s/^  \(--[a-z]\+\) .*/\1/p' | tr '\n' ' ' | sed 's/ $//')
[[ $before == --threads ]] || { echo "FAIL: '$before' before the command in $cli --help" >&2; failures=$((failures + 1)); }
for command in $commands; do
    help=$("$cli" "$command" --help)
    documented=$({
        grep -oE -- '--[a-z]+(-[a-z]+)*' <<<"$help"
        grep -qE -- '(^| )-o ' <<<"$help" && printf '%s\n' -o
        echo --help
    } | sort -u | tr '\n' ' ' | sed 's/ $//')
    check "dimen-cli $command -" "$documented"
done

exit $((failures != 0))
