#!/usr/bin/env bash
# The study made on other machines gives the bytes of the study made here:
#   ssh    through GNU parallel, to this machine over ssh (an sshd of the
#          test's own, on a port of its own); kill -9 of the study leaves
#          no task running;
#   slurm  as a job array on a one-node Slurm cluster the test starts
#          (munged, slurmctld, slurmd of its own), its tasks gathered.
# Skipped (status 77) with the reason where the daemons cannot start.
set -euo pipefail
what=$1
study=$2
work=$(mktemp -d)
chmod 755 "$work"
daemons=()
cleanup() {
  local pid
  for pid in ${daemons[@]+"${daemons[@]}"}; do kill "$pid" 2> /dev/null || true; done
  [ -f "$work/slurmctld.pid" ] && kill "$(cat "$work/slurmctld.pid")" 2> /dev/null || true
  [ -f "$work/slurmd.pid" ] && kill "$(cat "$work/slurmd.pid")" 2> /dev/null || true
  [ -f "$work/munged.pid" ] && kill "$(cat "$work/munged.pid")" 2> /dev/null || true
  [ -f "$work/sshd.pid" ] && kill "$(cat "$work/sshd.pid")" 2> /dev/null || true
  sleep 0.2
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "study_cluster_test ($what): $*" >&2; exit 1; }
skip() { echo "skipped: $*"; exit 77; }

# A TCP port nothing listens on.
free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    (: < "/dev/tcp/127.0.0.1/$port") 2> /dev/null || { echo "$port"; return; }
  done
}

design=(--agents grippe,variole --densities 1,2 --coverages 0,10 --mobilities 3 --runs 4 --shard-runs 2 --seed 7 --summary)
"$study" "${design[@]}" --quiet --out "$work/here.csv"

case "$what" in
ssh)
  command -v parallel > /dev/null || skip "no GNU parallel"
  sshd=$(command -v sshd || echo /usr/sbin/sshd)
  [ -x "$sshd" ] && command -v ssh > /dev/null && command -v ssh-keygen > /dev/null || skip "no ssh server or client"
  ssh-keygen -q -t ed25519 -N '' -f "$work/hostkey"
  ssh-keygen -q -t ed25519 -N '' -f "$work/userkey"
  cp "$work/userkey.pub" "$work/authorized_keys"
  mkdir -p /run/sshd 2> /dev/null || true
  port=$(free_port)
  cat > "$work/sshd_config" <<CONF
Port $port
ListenAddress 127.0.0.1
HostKey $work/hostkey
AuthorizedKeysFile $work/authorized_keys
PidFile $work/sshd.pid
StrictModes no
UsePAM no
PermitRootLogin yes
PasswordAuthentication no
CONF
  "$sshd" -f "$work/sshd_config" -E "$work/sshd.log" || skip "sshd cannot start: $(tail -1 "$work/sshd.log" 2> /dev/null)"
  login="ssh -p $port -i $work/userkey -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o BatchMode=yes -o LogLevel=ERROR 127.0.0.1"
  for _ in $(seq 50); do $login true 2> /dev/null && break; sleep 0.1; done
  $login true || skip "ssh to this machine does not work: $(tail -1 "$work/sshd.log")"
  echo "2/$login" > "$work/machines"

  "$study" "${design[@]}" --sshloginfile "$work/machines" --tasks 5 --out "$work/ssh.csv" --quiet
  cmp "$work/here.csv" "$work/ssh.csv" || fail "the study over ssh differs from the one made here"
  [ ! -e "$work/ssh.csv.tasks" ] || fail "the tasks are still kept once the output is written"

  # Killed while its tasks run over ssh: none is left running, nothing written.
  big=(--agents grippe --densities 5 --coverages 0,4 --runs 2000 --shard-runs 200 --seed 7 --summary)
  "$study" "${big[@]}" --sshloginfile "$work/machines" --tasks 8 --out "$work/killed.csv" --quiet &
  pid=$!
  for _ in $(seq 200); do
    [ "$(pgrep -f -- "--task [0-9]" | wc -l)" -ge 1 ] && break
    sleep 0.05
  done
  [ "$(pgrep -f -- "--task [0-9]" | wc -l)" -ge 1 ] || fail "no task started over ssh"
  kill -9 $pid
  wait $pid 2> /dev/null || true
  for _ in $(seq 100); do
    [ "$(pgrep -f -- "--task [0-9]" | wc -l)" -eq 0 ] && break
    sleep 0.05
  done
  [ "$(pgrep -f -- "--task [0-9]" | wc -l)" -eq 0 ] || fail "tasks still run 5 s after the study was killed: $(pgrep -fa -- "--task [0-9]")"
  [ ! -e "$work/killed.csv" ] || fail "a killed study wrote its output"
  ;;
slurm)
  for p in munged slurmctld slurmd; do
    [ -x "/usr/sbin/$p" ] || skip "no $p (Debian packages munge, slurmctld, slurmd)"
  done
  command -v sbatch > /dev/null || skip "no sbatch (Debian package slurm-client)"
  host=$(hostname -s)
  mkdir -p "$work/state" "$work/spool" "$work/out"
  dd if=/dev/urandom bs=1 count=1024 of="$work/munge.key" 2> /dev/null
  chmod 400 "$work/munge.key"
  /usr/sbin/munged --force --socket="$work/munge.sock" --key-file="$work/munge.key" --log-file="$work/munged.log" \
    --pid-file="$work/munged.pid" --seed-file="$work/munged.seed" || skip "munged cannot start: $(tail -1 "$work/munged.log")"
  cat > "$work/slurm.conf" <<CONF
ClusterName=zymotica
SlurmctldHost=$host(127.0.0.1)
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
AuthType=auth/munge
AuthInfo=socket=$work/munge.sock
CredType=cred/munge
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/builtin
ReturnToService=2
MpiDefault=none
NodeName=$host NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=study Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
  export SLURM_CONF=$work/slurm.conf
  /usr/sbin/slurmctld || skip "slurmctld cannot start: $(tail -1 "$work/slurmctld.log" 2> /dev/null)"
  /usr/sbin/slurmd || skip "slurmd cannot start: $(tail -1 "$work/slurmd.log" 2> /dev/null)"
  for _ in $(seq 100); do sinfo -h -o %t 2> /dev/null | grep -q idle && break; sleep 0.1; done
  sinfo -h -o %t | grep -q idle || skip "the node is not ready: $(sinfo 2>&1 | tail -1)"

  # The README's recipe: as many array tasks as the study has, then gathered.
  tasks=3
  [ "$("$study" "${design[@]}" --tasks $tasks --task-count)" = $tasks ] || fail "--task-count"
  sbatch --wait --array=0-$((tasks - 1)) --output="$work/out/%a.log" --wrap \
    "$(printf '%q ' "$study" "${design[@]}" --tasks $tasks --quiet --out "$work/out/study.csv") --task \$SLURM_ARRAY_TASK_ID" \
    > /dev/null || fail "the job array failed: $(cat "$work"/out/*.log)"
  [ "$(ls "$work/out/study.csv.tasks" | wc -l)" -eq $tasks ] || fail "not every task kept: $(ls "$work/out/study.csv.tasks")"
  "$study" "${design[@]}" --gather --out "$work/out/study.csv" --quiet
  cmp "$work/here.csv" "$work/out/study.csv" || fail "the job array gathered differs from the study made here"
  ;;
*) fail "ssh or slurm, not '$what'" ;;
esac
echo "study_cluster_test ($what): ok"
