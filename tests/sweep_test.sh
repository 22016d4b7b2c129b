#!/usr/bin/env bash
# A small sweep: the gathered CSV is the same whatever the number of jobs,
# every shard's rows are exactly what zymotica-batch gives for the shard's
# settings and seed, and the job-array form gathers the same file.
set -euo pipefail
batch=$1
sweep=$(dirname "$0")/../scripts/sweep
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "sweep_test: $*" >&2; exit 1; }

opts=(--agents grippe,variole --densities 1 --coverages 0,10 --mobilities 3 --runs 3 --shard-runs 2 --seed 41 --batch "$batch")

"$sweep" "${opts[@]}" --list > "$work/shards.txt"
[ "$(tail -n +2 "$work/shards.txt" | wc -l)" -eq 8 ] || fail "expected 8 shards: 2 agents x 2 coverages x 2 chunks"
[ "$(tail -n +2 "$work/shards.txt" | awk '{print $7}' | sort -u | wc -l)" -eq 8 ] || fail "shards share a seed"

"$sweep" "${opts[@]}" --jobs 2 --out "$work/two.csv" 2> "$work/progress.txt"
"$sweep" "${opts[@]}" --jobs 1 > "$work/one.csv" 2>/dev/null
cmp "$work/one.csv" "$work/two.csv" || fail "the gathered CSV depends on the number of jobs"
[ "$(grep -c 'done' "$work/progress.txt")" -eq 8 ] || fail "progress does not show every shard"

head -1 "$work/two.csv" | grep -qx 'shard,agent,density,coverage,mobility,seed,run,day,particles,uninfected_unvaccinated,uninfected_vaccinated' ||
  fail "header"
awk -F, 'NR > 1 && NF != 11 { exit 1 }' "$work/two.csv" || fail "a row without 11 fields"

# Each shard replays on its own from its settings and seed.
tail -n +2 "$work/shards.txt" | while read -r k agent density coverage mobility runs seed; do
  "$batch" --agent "$agent" --density "$density" --coverage "$coverage" --mobility "$mobility" --runs "$runs" --seed "$seed" |
    grep -v -e '^#' -e '^run,' | sed "s/^/$k,$agent,$density,$coverage,$mobility,$seed,/" > "$work/direct.csv"
  awk -F, -v k="$k" 'NR > 1 && $1 == k' "$work/two.csv" > "$work/gathered.csv"
  [ -s "$work/direct.csv" ] || fail "shard $k gave no rows"
  cmp "$work/direct.csv" "$work/gathered.csv" || fail "shard $k does not replay"
  "$sweep" "${opts[@]}" --shard "$k" > "$work/part-$(printf %04d "$k").csv" 2>/dev/null
done

# The job-array form: one shard a task, then the header and the parts.
{ "$sweep" "${opts[@]}" --header; cat "$work"/part-*.csv; } > "$work/array.csv"
cmp "$work/array.csv" "$work/two.csv" || fail "the job-array form gathers another file"

# A bad argument: one line naming it, status 2.
if "$sweep" "${opts[@]}" --coverages 0,21 > "$work/out.txt" 2> "$work/err.txt"; then fail "accepted coverage 21"; fi
[ "$(wc -l < "$work/err.txt")" -eq 1 ] && grep -q -- '--coverages' "$work/err.txt" || fail "bad argument message"
