#!/bin/bash
# Runs per second of a study three ways, on the same runs: the study
# program on J threads; zymotica-batch alone, one call a shard, J at once
# (what a study costs without its own work); and, given a former sweep
# script (git show REV:scripts/sweep > old-sweep), that script. Each way's
# rows are checked against the study's.
#   bench/study_speed.sh BUILD [RUNS [JOBS [OLD_SWEEP]]]
# RUNS of each of 21 coverages of grippe at density 5 (400 by default:
# 8,400 runs), JOBS threads or processes (2 by default).
set -eu
build=$1 runs=${2:-400} jobs=${3:-2} old=${4:-}
study=$build/tools/zymotica-study batch=$build/tools/zymotica-batch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
design=(--agents grippe --densities 5 --coverages "$(seq -s, 0 20)" --runs "$runs" --shard-runs auto --summary
        --seeds per-combination)
total=$((21 * runs))
rate() {  # what, seconds
  awk -v w="$1" -v s="$2" -v n="$total" 'BEGIN { printf "%-34s %7.1f s  %6.0f runs/s\n", w, s, n / s }'
}
seconds() { local t0 t1; t0=$(date +%s.%N); "$@"; t1=$(date +%s.%N); awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }'; }
rows() { grep -v '^#' "$1" | tail -n +2; }

echo "$total runs (grippe, density 5, 21 coverages x $runs), $jobs at once; load $(cut -d' ' -f1 /proc/loadavg)"
t=$(seconds "$study" "${design[@]}" --jobs "$jobs" --quiet --out "$work/study.csv")
rate "zymotica-study --jobs $jobs" "$t"

# The batch tool alone: a call a shard, with the shard's seed.
"$study" "${design[@]}" --list | tail -n +2 > "$work/shards"
# xargs hands each line's words after the command's own: k agent d c m r s.
alone() {
  xargs -P "$jobs" -L 1 sh -c '"$0" --agent "$2" --density "$3" --coverage "$4" --mobility "$5" --runs "$6" --seed "$7" \
    --summary > "'"$work"'/$1.part"' "$batch" < "$work/shards"
}
t=$(seconds alone)
rate "zymotica-batch alone, -P $jobs" "$t"
n=$(cat "$work"/*.part | grep -cv -e '^#' -e '^run,')
[ "$n" -eq "$total" ] || echo "the batch tool alone gave $n rows, not $total" >&2

if [ -n "$old" ]; then
  cp "$old" "$work/old-sweep"
  chmod +x "$work/old-sweep"
  t=$(seconds "$work/old-sweep" "${design[@]}" --batch "$batch" --jobs "$jobs" --quiet --out "$work/old.csv")
  rate "former sweep script, --jobs $jobs" "$t"
  cmp <(rows "$work/study.csv") <(rows "$work/old.csv") > /dev/null || echo "the former script's rows differ" >&2
fi
