#!/usr/bin/env bash
# A small sweep: the gathered CSV is the same whatever the number of jobs,
# every shard's rows are exactly what zymotica-batch gives for the shard's
# settings and seed, and the job-array form gathers the same file. With
# --summary each run is one row that agrees with the run's day rows. Grown
# sweeps with per-combination seeds keep their earlier rows; a report
# reduces a summary per combination.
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

head -1 "$work/two.csv" | grep -qx 'shard,agent,density,coverage,mobility,seed,run,day,particles,uninfected_unvaccinated,uninfected_vaccinated,contagious' ||
  fail "header"
awk -F, 'NR > 1 && NF != 12 { exit 1 }' "$work/two.csv" || fail "a row without 12 fields"

# --summary: one row per run, worked out here again from the day rows,
# after the lines that say where they come from.
"$sweep" "${opts[@]}" --summary --jobs 2 --out "$work/summary-with-provenance.csv" 2>/dev/null
grep '^#' "$work/summary-with-provenance.csv" > "$work/provenance.txt"
grep -q "^# zymotica-study " "$work/provenance.txt" || fail "no version line"
grep -q "^# design: --agents grippe,variole .*--summary" "$work/provenance.txt" || fail "no design line"
grep -qx "# agent grippe 40 50 0 15 5 25" "$work/provenance.txt" && grep -q "^# agent variole " "$work/provenance.txt" ||
  fail "no agent parameters"
grep -q "^# seeds global" "$work/provenance.txt" || fail "no seed scheme"
grep -v '^#' "$work/summary-with-provenance.csv" > "$work/summary.csv"
head -1 "$work/summary.csv" | grep -qx 'shard,agent,density,coverage,mobility,seed,run,days,population,infected,attack_rate,peak_particles,peak_day,infected_unvaccinated,infected_vaccinated,peak_contagious,peak_contagious_day' ||
  fail "summary header"
awk 'BEGIN { FS = OFS = "," }
  function emit() { infected = population - left
                    printf "%s,%d,%d,%d,%.4f,%d,%d,%d,%d,%d,%d\n", run, last, population, infected,
                           (population > 0 ? infected / population : 0), peak, peak_day,
                           unvaccinated - leftUnvaccinated, vaccinated - leftVaccinated, contagious, contagious_day }
  NR == 1 { next }
  { key = $1 FS $2 FS $3 FS $4 FS $5 FS $6 FS $7 }
  key != run { if (run != "") emit(); run = key; population = $10 + $11; unvaccinated = $10; vaccinated = $11
               peak = -1; contagious = -1 }
  { if ($9 + 0 > peak) { peak = $9 + 0; peak_day = $8 }
    if ($12 + 0 > contagious) { contagious = $12 + 0; contagious_day = $8 }
    last = $8; left = $10 + $11; leftUnvaccinated = $10; leftVaccinated = $11 }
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

# Per-combination seeds: a sweep grown by a coverage value and by more runs
# keeps every row of the smaller one, byte for byte.
grow=(--agents grippe --densities 1 --mobilities 3 --shard-runs 2 --seed 41 --seeds per-combination --batch "$batch")
"$sweep" "${grow[@]}" --coverages 0,10 --runs 3 --summary --out "$work/small.csv" 2>/dev/null
"$sweep" "${grow[@]}" --coverages 0,5,10 --runs 5 --summary --out "$work/grown.csv" 2>/dev/null
grep -v '^#' "$work/small.csv" | tail -n +2 > "$work/small-rows.csv"
[ "$(wc -l < "$work/small-rows.csv")" -eq 6 ] || fail "expected 6 runs in the small sweep"
[ "$(grep -v '^#' "$work/grown.csv" | tail -n +2 | wc -l)" -eq 15 ] || fail "expected 15 runs in the grown sweep"
missing=$(grep -v '^#' "$work/grown.csv" | grep -cvxFf - "$work/small-rows.csv" || true)
[ "$missing" -eq 0 ] || fail "$missing rows of the small sweep changed when it grew"
grep -q "^# seeds per-combination from base 41" "$work/grown.csv" || fail "no per-combination seed scheme line"
[ "$("$sweep" "${grow[@]}" --coverages 0,5,10 --runs 5 --list | tail -n +2 | awk '{print $7}' | sort -u | wc -l)" -eq 9 ] ||
  fail "per-combination shards share a seed"

# --shard-runs auto: about a second of runs, whatever the jobs.
for jobs in 1 2 7; do
  [ "$("$sweep" --runs 400 --jobs $jobs --shard-runs auto --list | tail -n +2 | awk '{print $6}' | sort -u)" = 200 ] ||
    fail "auto shards of 400 runs on $jobs jobs are not 200 runs"
done
[ "$("$sweep" --runs 50 --jobs 2 --shard-runs auto --list | tail -n +2 | wc -l)" -eq 1 ] ||
  fail "auto shards split 50 runs"

# The report of a summary: one row per combination, its figure, and the
# summary's provenance kept.
if [ -n "${2:-}" ]; then
  "$sweep" --report "$work/report" "$work/summary-with-provenance.csv" --report-tool "$2"
  grep -v '^#' "$work/report.csv" | head -1 |
    grep -qx 'agent,density,coverage,coverage_percent,mobility,runs,mean_attack_rate,ci95_low,ci95_high,median_attack_rate,p10_attack_rate,p90_attack_rate,took_off_share,mean_attack_rate_took_off,took_off_ci95_low,took_off_ci95_high,threshold,threshold_interval_under_from_percent,threshold_crossing_percent,threshold_crossing_low_percent,threshold_crossing_high_percent' ||
    fail "report header"
  [ "$(grep -v '^#' "$work/report.csv" | tail -n +2 | awk -F, '$6 == 3' | wc -l)" -eq 4 ] ||
    fail "expected 4 combinations of 3 runs in the report"
  grep '^#' "$work/report.csv" | head -n "$(wc -l < "$work/provenance.txt")" | cmp - "$work/provenance.txt" ||
    fail "the report does not keep the summary's provenance"
  cp "$work/summary-with-provenance.csv" "$work/same.csv"
  if "$sweep" --report "$work/same" "$work/same.csv" --report-tool "$2" 2> "$work/err.txt"; then
    fail "a report overwrote the summary it read"
  fi
  cmp "$work/same.csv" "$work/summary-with-provenance.csv" || fail "the summary changed"
  # The figure at a column's width, 85 mm: 300 dpi, and text of 7 to 9 pt
  # (an SVG unit is the width in points over the view box's width).
  file "$work/report.png" | grep -q 'PNG image data, 1004 x ' || fail "no PNG figure at 300 dpi"
  head -c 5 "$work/report.pdf" | grep -q '%PDF-' || fail "no PDF figure"
  awk '
    match($0, /<svg width="[0-9.]+mm"/) { mm = substr($0, RSTART + 12, RLENGTH - 15) }
    match($0, /viewBox="0 0 [0-9.]+ /) { box = substr($0, RSTART + 13, RLENGTH - 14) }
    /<text/ && match($0, /font-size="[0-9.]+"/) {
      size = substr($0, RSTART + 11, RLENGTH - 12) * (mm / 25.4 * 72) / box
      if (size < 7 || size > 9) bad = bad " " size; texts++ }
    END { if (mm < 84.5 || mm > 85.5 || !texts || bad != "") { print "width " mm " mm, text sizes off:" bad; exit 1 } }
  ' "$work/report.svg" || fail "the SVG's text is not 7 to 9 pt at 85 mm"

  # A threshold: one sentence a line, the answer in the CSV's last columns,
  # through the sweep script's options.
  "$sweep" --report "$work/answer" "$work/summary-with-provenance.csv" --threshold 0.5 --took-off-above 0.01 \
    --figure-width 180mm --report-tool "$2" > "$work/sentences.txt"
  [ "$(grep -c '^grippe, density 1, mobility 3: the mean attack rate .* 50 %' "$work/sentences.txt")" -eq 1 ] &&
    [ "$(wc -l < "$work/sentences.txt")" -eq 2 ] || fail "no threshold sentence per line: $(cat "$work/sentences.txt")"
  grep -v '^#' "$work/answer.csv" | tail -n +2 | awk -F, 'NF != 21 || $17 != "0.500000" { exit 1 }' ||
    fail "the threshold columns"
  grep -q '^# took off: an attack rate above 0.01' "$work/answer.csv" && grep -q '^# mean interval: 95 % bootstrap' \
    "$work/answer.csv" || fail "the methods are not named"
  file "$work/answer.png" | grep -q 'PNG image data, 2126 x ' || fail "no figure 180 mm wide"

  # A bad summary is refused by its file and line, and the outputs stay whole.
  for f in csv png svg pdf; do cp "$work/report.$f" "$work/before.$f"; done
  { cat "$work/summary-with-provenance.csv"; grep -v '^#' "$work/summary.csv" | sed -n 2p; } > "$work/twice.csv"
  if "$sweep" --report "$work/report" "$work/twice.csv" --report-tool "$2" 2> "$work/err.txt"; then
    fail "a summary with a run twice was accepted"
  fi
  grep -q "twice.csv:$(wc -l < "$work/twice.csv"): the same run" "$work/err.txt" || fail "refusal: $(cat "$work/err.txt")"
  for f in csv png svg pdf; do cmp "$work/report.$f" "$work/before.$f" || fail "a refused summary changed report.$f"; done
fi

# A bad argument: one line naming it, status 2.
if "$sweep" "${opts[@]}" --coverages 0,21 > "$work/out.txt" 2> "$work/err.txt"; then fail "accepted coverage 21"; fi
[ "$(wc -l < "$work/err.txt")" -eq 1 ] && grep -q -- '--coverages' "$work/err.txt" || fail "bad argument message"
