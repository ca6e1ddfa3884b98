#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a shell script of the project calls a program that no package of scripts/setup.sh's lists
# provides, so that a fresh machine, where setup.sh installed what it lists and nothing else, lacks it.
#   scripts/check-commands.sh [-v] [ROOT]     (ROOT: a tree laid out as the project's, by default this one)
#
# The scripts: run.sh, test.sh, .ci/run and every *.sh under scripts/, docs/ and tests/. Their commands:
# the first word of each call (also in $(...), in pipelines and after env, exec, timeout, sudo, within
# and the other wrappers, and in the code of sh -c, bash -c and trap), and the names a script gives in
# a comment line "# runs: NAME..." for programs it calls through a variable. A lone variable before a
# word (as in "$sudo apt-get") may be empty: the word is a command too. Words built from variables (a
# path in the build) are the project's own and are not checked, nor are paths relative to the tree.
#
# A command passes when it is a shell builtin or keyword, or a function of the scripts; or when the
# Debian package of its path, or of a link on the way to the file, is in setup.sh's lists or is a
# direct dependency of one there (imagemagick brings imagemagick-6.q16, whose file /usr/bin/import
# is), or is on every Debian system (Essential: yes or Priority: required, as a minimal installation
# has them all: coreutils, sed, dpkg, apt, mount).
# A "# runs if installed: NAME..." line names programs that a script calls only where they are
# installed (sudo, for a user who is not root): those are not checked.
set -euo pipefail
verbose=0
[ "${1:-}" = -v ] && { verbose=1; shift; }
here=$(cd "$(dirname "$0")/.." && pwd)
root=$(cd "${1:-$here}" && pwd)
for tool in shfmt jq dpkg dpkg-query; do
    command -v "$tool" >/dev/null ||
        { echo "check-commands: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done

mapfile -t listed < <("$root/scripts/setup.sh" --list-packages)
((${#listed[@]})) || { echo "check-commands: scripts/setup.sh --list-packages named no package" >&2; exit 1; }
# A listed package brings the packages it depends on directly (slurm-wlm those of its daemons and
# clients): those count as listed.
declare -A is_listed=()
for p in "${listed[@]}"; do is_listed[$p]=1; done
while IFS= read -r p; do
    [ -n "$p" ] && is_listed[$p]=1
done < <(dpkg-query -W -f='${Depends},${Pre-Depends}\n' "${listed[@]}" 2>/dev/null |
    tr ',|' '\n\n' | sed 's/([^)]*)//g; s/:[a-z0-9]*//; s/[[:space:]]//g')

mapfile -t scripts < <(cd "$root" && {
    for f in run.sh test.sh .ci/run; do [ -f "$f" ] && echo "$f"; done
    find scripts docs tests packaging \( -name '*.sh' -o -name '*.bash-completion' \) -type f 2>/dev/null | sort
})

# What each script runs, as "FILE:LINE NAME" lines, and the functions they define.
declare -A functions=() optional=()
uses=()
collect() {  # collect FILE LINE_OFFSET < script text
    local file=$1 offset=$2 tree kind line value
    tree=$(shfmt -ln bash --tojson) || { echo "check-commands: $file does not parse" >&2; exit 1; }
    while IFS=$'\t' read -r kind line value; do
        case $kind in
            function) functions[$value]=1 ;;
            name) uses+=("$file:$((line + offset)) $value") ;;
            script) collect "$file" $((line + offset - 1)) < <(base64 -d <<<"$value") ;;
        esac
    done < <(jq -r -f "$here/scripts/commands.jq" <<<"$tree")
}
for f in "${scripts[@]}"; do
    collect "$f" 0 <"$root/$f"
    while IFS=: read -r line comment; do
        case $comment in
            *'# runs if installed:'*) for n in ${comment#*:}; do optional[$n]=1; done ;;
            *'# runs:'*) for n in ${comment#*:}; do uses+=("$f:$line $n"); done ;;
        esac
    done < <(grep -nE '^[[:space:]]*# runs( if installed)?:' "$root/$f" || true)
done

# owner PATH: the Debian packages that own the file (also under its /usr twin), a line each.
owner() {
    local p=$1 twin=""
    case $p in
        /usr/bin/* | /usr/sbin/* | /usr/lib/*) twin=${p#/usr} ;;
        /bin/* | /sbin/* | /lib/*) twin=/usr$p ;;
    esac
    { dpkg -S "$p" 2>/dev/null; [ -n "$twin" ] && dpkg -S "$twin" 2>/dev/null; } |
        grep -v '^diversion by' | sed 's/: .*//; s/, /\n/g; s/:[a-z0-9]*$//' | sort -u || true
}

# verdict NAME: why the command passes, on standard output; fails with the reason on standard error.
# Each file of that name on PATH counts: a program of the machine's own before the packaged one
# (in /usr/local/bin) doesn't hide that a listed package provides it.
verdict() {
    local name=$1 path next pkg why=() found=()
    case $(type -t "$name" 2>/dev/null || true) in
        builtin | keyword) echo "shell builtin"; return 0 ;;
    esac
    [ -n "${functions[$name]:-}" ] && { echo "function of the scripts"; return 0; }
    [[ $name == */* && $name != /* ]] && { echo "the project's own"; return 0; }
    # once each file (/bin is /usr/bin on a merged system)
    mapfile -t found < <(type -ap "$name" 2>/dev/null | while IFS= read -r p; do
        printf '%s\t%s\n' "$(readlink -f "$p")" "$p"
    done | awk -F '\t' '!seen[$1]++ { print $2 }')
    ((${#found[@]})) || { echo "not installed here, so no listed package provides it" >&2; return 1; }
    for path in "${found[@]}"; do
        # The path as called, then each link on the way to the file: /usr/bin/c++ is no package's,
        # /etc/alternatives/c++ neither, /usr/bin/g++ is g++'s.
        while :; do
            while IFS= read -r pkg; do
                [ -n "$pkg" ] || continue
                [ -n "${is_listed[$pkg]:-}" ] && { echo "$path: $pkg, listed"; return 0; }
                if [ "$(dpkg-query -W -f='${Essential}' "$pkg" 2>/dev/null)" = yes ]; then
                    echo "$path: $pkg, essential"; return 0
                fi
                if [ "$(dpkg-query -W -f='${Priority}' "$pkg" 2>/dev/null)" = required ]; then
                    echo "$path: $pkg, required"; return 0
                fi
                [[ " ${why[*]} " == *" $pkg "* ]] || why+=("$pkg")
            done < <(owner "$path")
            next=$(readlink "$path") || break
            [[ $next == /* ]] || next=$(dirname "$path")/$next
            path=$next
        done
    done
    if ((${#why[@]})); then
        echo "${found[*]} is in ${why[*]}, which scripts/setup.sh does not list" >&2
    else
        echo "${found[*]} belongs to no Debian package" >&2
    fi
    return 1
}

declare -A seen=()
failures=0
for use in "${uses[@]}"; do
    where=${use%% *} name=${use#* }
    [ -n "${optional[$name]:-}" ] && continue
    if [ -z "${seen[$name]:-}" ]; then
        if reason=$(verdict "$name" 2>&1 >/dev/null); then
            seen[$name]=ok
            ((verbose)) && printf '%-28s %s\n' "$name" "$(verdict "$name")"
        else
            seen[$name]="$reason"
        fi
    fi
    if [ "${seen[$name]}" != ok ]; then
        echo "$where: $name: ${seen[$name]}" >&2
        failures=$((failures + 1))
    fi
done
if ((failures)); then
    echo "check-commands: $failures calls of programs that scripts/setup.sh does not install" >&2
    exit 1
fi
echo "check-commands: the ${#seen[@]} commands of ${#scripts[@]} scripts come from listed or essential packages"
