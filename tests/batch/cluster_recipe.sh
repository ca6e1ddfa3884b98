#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cluster recipe of docs/batch.md, its blocks taken from the page by their "<!-- recipe: NAME -->"
# markers and run as they stand, on a Slurm cluster of one node started here: 21 images at 5 per task,
# so that the last task gets a single image. The joined table must be the one the task script makes
# over the whole list at once.
#
# The daemons (munged, slurmctld, slurmd) run as root in namespaces of their own: a process namespace,
# whose processes all end with this script, however it ends (even killed: the namespace's first
# process goes with unshare, and every other one with it); a network namespace, whose loopback only
# they use, so that their ports meet no other run's; a host name and hosts file of their own; and a
# temporary folder for their configuration, keys, state and logs. Exits 77 (skipped) where Slurm is
# not installed or this is not root.
#   cluster_recipe.sh DIMEN_CLI BATCH_MD
set -euo pipefail
cli=$1
page=$2

if [ "${DIMEN_CLUSTER_INSIDE:-}" != 1 ]; then
    missing=()
    for c in munged mungekey slurmctld slurmd sbatch squeue sinfo; do
        command -v "$c" >/dev/null || missing+=("$c")
    done
    if ((${#missing[@]})); then
        echo "SKIPPED: Slurm is not installed (no ${missing[*]}); scripts/setup.sh installs slurm-wlm and munge" >&2
        exit 77
    fi
    if [ "$(id -u)" != 0 ]; then
        echo "SKIPPED: starting slurmd and munged in namespaces of their own needs root" >&2
        exit 77
    fi
    # --kill-child: the namespace's first process, and with it every other one, ends when unshare does.
    DIMEN_CLUSTER_INSIDE=1 exec unshare --pid --fork --kill-child --net --uts --mount --mount-proc "$0" "$@"
fi

# In the namespaces, as their first process: the cluster, the recipe, the comparison.
work=$(mktemp -d "${TMPDIR:-/tmp}/dimen-cluster.XXXXXX")
daemons=()
stop() {
    exec 2>/dev/null  # no word of the shell on the daemons it kills
    ((${#daemons[@]})) && kill -KILL "${daemons[@]}"
    wait
    rm -rf "$work"
}
trap stop EXIT
# The loopback, with a second address: names resolve only where some address other than 127.0.0.1
# is set (getaddrinfo's AI_ADDRCONFIG), and the node's name, in a hosts file of this namespace alone.
ip link set lo up
ip addr add 127.0.0.2/8 dev lo
hostname dimen-node
printf '127.0.0.1 localhost dimen-node\n' >"$work/hosts"
mount --bind "$work/hosts" /etc/hosts
mkdir -p "$work/munge" "$work/state" "$work/spool" "$work/log" "$work/run" "$work/whole"

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/log/* "$work"/run/logs/*; do
        [ -f "$log" ] || continue
        echo "--- $log" >&2
        tail -n 30 "$log" >&2
    done
    exit 1
}

# within SECONDS COMMAND...: runs the command every tenth of a second until it succeeds, for at most
# SECONDS in all (each try at most 5).
within() {
    local end=$((SECONDS + $1))
    shift
    until timeout 5 "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

mungekey --create --keyfile="$work/munge/munge.key"
chmod 600 "$work/munge/munge.key"
munged --foreground --force --origin=127.0.0.1 --socket="$work/munge/munge.socket" --key-file="$work/munge/munge.key" \
    --pid-file="$work/munge/munged.pid" --log-file="$work/log/munged.log" --seed-file="$work/munge/seed" \
    >/dev/null 2>&1 &
daemons+=($!)
within 10 test -S "$work/munge/munge.socket" || fail "munged did not start"

# One node of 16 CPUs and 16 GiB as configured, whatever the machine has (config_overrides), so that the
# recipe's 8 CPUs and 8 GB a task fit as they stand; nothing is confined (no cgroups in a container).
export SLURM_CONF=$work/slurm.conf
cat >"$SLURM_CONF" <<CONF
ClusterName=dimen
SlurmctldHost=dimen-node(127.0.0.1)
SlurmctldPort=6817
SlurmdPort=6818
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$work/munge/munge.socket
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/log/slurmctld.log
SlurmdLogFile=$work/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
MpiDefault=none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SlurmdParameters=config_overrides
ReturnToService=2
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MailProg=/bin/true
NodeName=dimen-node NodeAddr=127.0.0.1 CPUs=16 RealMemory=16384 State=UNKNOWN
PartitionName=batch Nodes=dimen-node Default=YES MaxTime=INFINITE State=UP
CONF
slurmctld -D -i -f "$SLURM_CONF" >/dev/null 2>&1 &
daemons+=($!)
slurmd -D -f "$SLURM_CONF" >/dev/null 2>&1 &
daemons+=($!)
within 30 sh -c 'sinfo -h -N -o %t | grep -qx idle' || fail "the node did not become idle: $(sinfo -h -N -o %t 2>&1)"

# 21 images of a few objects each, every third without a resolution, the last one among those.
mkdir "$work/images"
for i in $(seq 1 21); do
    density=(-units PixelsPerCentimeter -density 5000)
    ((i % 3 == 0)) && density=()
    convert -size 64x48 xc:black -fill white -draw "rectangle 4,4 $((8 + i % 5)),12" \
        -draw "rectangle 20,20 $((26 + i % 7)),$((30 + i % 4))" -draw "circle 48,30 48,$((34 + i % 3))" \
        "${density[@]}" "$work/images/image-$(printf %02d "$i").png"
done
find "$work/images" -type f -name '*.png' | sort >"$work/run/images.txt"
cp "$work/run/images.txt" "$work/whole/images.txt"

# recipe NAME: the block of the page after its marker.
recipe() {
    awk -v marker="<!-- recipe: $1 -->" '
        $0 == marker { found = 1; next }
        found == 1 && /^```/ { found = 2; next }
        found == 2 && /^```/ { exit }
        found == 2 { print }' "$page"
}
for name in measure.sbatch submit join; do
    recipe "$name" >"$work/$name"
    [ -s "$work/$name" ] || fail "docs/batch.md has no block marked <!-- recipe: $name -->"
done
cp "$work/measure.sbatch" "$work/run/measure.sbatch"
cp "$work/measure.sbatch" "$work/whole/measure.sbatch"

PATH="$(dirname "$cli"):$PATH"
export PATH
# A settings store of the test's own, for the limits that the recipe leaves to it.
export DIMEN_SETTINGS_FILE=$work/settings.ini
cd "$work/run"
PER_TASK=5 bash -euo pipefail "$work/submit" || fail "the submit block failed"
within 120 sh -c '[ -z "$(squeue -h 2>&1)" ]' || fail "the jobs did not end: $(squeue 2>&1)"
parts=(parts/part-*.csv)
[ "${#parts[@]}" = 5 ] || fail "${#parts[@]} parts, not 5: ${parts[*]}"
[ "$(tail -n +2 parts/part-00004.csv | cut -d, -f1 | sort -u)" = "$work/images/image-21.png" ] ||
    fail "the last part is not the rows of the last image alone, with its file column: $(head -n 3 parts/part-00004.csv)"
bash -euo pipefail "$work/join" >/dev/null || fail "the join block failed"

# The same task script over the whole list at once, outside Slurm.
(cd "$work/whole" && SLURM_ARRAY_TASK_ID=0 PER_TASK=21 SLURM_CPUS_PER_TASK=2 bash measure.sbatch 2>"$work/log/whole.log") ||
    fail "the task script over the whole list failed"
whole=$work/whole/parts/part-00000.csv
head -n 1 "$whole" | grep -q '^file,index,.*,area_um2,perimeter_um' || fail "unexpected header: $(head -n 1 "$whole")"
[ "$(tail -n +2 "$whole" | cut -d, -f1 | sort -u | wc -l)" = 21 ] || fail "not every image has rows in $whole"
if ! cmp -s all.csv "$whole"; then
    diff all.csv "$whole" | head -n 20 >&2
    fail "the joined table differs from the run over the whole list"
fi
echo "the joined table of 5 tasks equals the run over all 21 images: $(($(wc -l <all.csv) - 1)) rows"
