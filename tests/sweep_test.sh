#!/usr/bin/env bash
# A small sweep: the gathered CSV is the same whatever the number of jobs,
# every shard's rows are exactly what zymotica-batch gives for the shard's
# settings and seed, and the job-array form gathers the same file. With
# --summary each run is one row that agrees with the run's day rows.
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

# --summary: one row per run, worked out here again from the day rows.
"$sweep" "${opts[@]}" --summary --jobs 2 --out "$work/summary.csv" 2>/dev/null
head -1 "$work/summary.csv" | grep -qx 'shard,agent,density,coverage,mobility,seed,run,days,population,infected,attack_rate,peak_particles,peak_day' ||
  fail "summary header"
awk 'BEGIN { FS = OFS = "," }
  function emit() { infected = population - left
                    printf "%s,%d,%d,%d,%.4f,%d,%d\n", run, last, population, infected,
                           (population > 0 ? infected / population : 0), peak, peak_day }
  NR == 1 { next }
  { key = $1 FS $2 FS $3 FS $4 FS $5 FS $6 FS $7 }
  key != run { if (run != "") emit(); run = key; population = $10 + $11; peak = -1 }
  { if ($9 + 0 > peak) { peak = $9 + 0; peak_day = $8 }; last = $8; left = $10 + $11 }
  END { emit() }' "$work/two.csv" > "$work/summarised.csv"
[ "$(wc -l < "$work/summarised.csv")" -eq 12 ] || fail "expected 12 runs: 4 combinations of 3 runs"
tail -n +2 "$work/summary.csv" | cmp - "$work/summarised.csv" || fail "the summary rows do not summarise the day rows"
awk -F, '$4 == 0 { none = 1 } $4 > 0 { some = 1 } END { exit !(none && some) }' "$work/summarised.csv" ||
  fail "the runs should include epidemics that start and ones that do not"

# Each shard replays on its own from its settings and seed.
tail -n +2 "$work/shards.txt" | while read -r k agent density coverage mobility runs seed; do
  "$batch" --agent "$agent" --density "$density" --coverage "$coverage" --mobility "$mobility" --runs "$runs" --seed "$seed" |
    grep -v -e '^#' -e '^run,' | sed "s/^/$k,$agent,$density,$coverage,$mobility,$seed,/" > "$work/direct.csv"
  awk -F, -v k="$k" 'NR > 1 && $1 == k' "$work/two.csv" > "$work/gathered.csv"
  [ -s "$work/direct.csv" ] || fail "shard $k gave no rows"
  cmp "$work/direct.csv" "$work/gathered.csv" || fail "shard $k does not replay"
  "$sweep" "${opts[@]}" --shard "$k" > "$work/part-$(printf %04d "$k").csv" 2>/dev/null
  "$batch" --agent "$agent" --density "$density" --coverage "$coverage" --mobility "$mobility" --runs "$runs" --seed "$seed" --summary |
    grep -v -e '^#' -e '^run,' | sed "s/^/$k,$agent,$density,$coverage,$mobility,$seed,/" > "$work/direct-summary.csv"
  awk -F, -v k="$k" 'NR > 1 && $1 == k' "$work/summary.csv" > "$work/gathered-summary.csv"
  cmp "$work/direct-summary.csv" "$work/gathered-summary.csv" || fail "shard $k's summary does not replay"
  "$sweep" "${opts[@]}" --summary --shard "$k" > "$work/summary-part-$(printf %04d "$k").csv" 2>/dev/null
done

# The job-array form: one shard a task, then the header and the parts.
{ "$sweep" "${opts[@]}" --header; cat "$work"/part-*.csv; } > "$work/array.csv"
cmp "$work/array.csv" "$work/two.csv" || fail "the job-array form gathers another file"
{ "$sweep" "${opts[@]}" --summary --header; cat "$work"/summary-part-*.csv; } > "$work/summary-array.csv"
cmp "$work/summary-array.csv" "$work/summary.csv" || fail "the job-array form gathers another summary"

# A bad argument: one line naming it, status 2.
if "$sweep" "${opts[@]}" --coverages 0,21 > "$work/out.txt" 2> "$work/err.txt"; then fail "accepted coverage 21"; fi
[ "$(wc -l < "$work/err.txt")" -eq 1 ] && grep -q -- '--coverages' "$work/err.txt" || fail "bad argument message"
