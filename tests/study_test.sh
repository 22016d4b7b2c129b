#!/usr/bin/env bash
# The study program against the sweep: for the same design and seed scheme,
# the same rows (the lines that say where they come from aside); the same
# bytes with one job or two; its provenance names the design, never the
# output, the jobs or the verbosity.
set -euo pipefail
study=$1
batch=$2
sweep=$(dirname "$0")/../scripts/sweep
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "study_test: $*" >&2; exit 1; }
command -v parallel > /dev/null || { echo "skipped: no GNU parallel"; exit 77; }

opts=(--agents grippe,variole --densities 1 --coverages 0,10 --mobilities 3 --runs 3 --shard-runs 2 --seed 41)
for more in "" "--summary" "--seeds per-combination" "--summary --seeds per-combination"; do
  # shellcheck disable=SC2086
  "$sweep" "${opts[@]}" $more --batch "$batch" --quiet > "$work/sweep.csv"
  # shellcheck disable=SC2086
  "$study" "${opts[@]}" $more --jobs 1 --quiet --out "$work/one.csv"
  # shellcheck disable=SC2086
  "$study" "${opts[@]}" $more --jobs 2 2> /dev/null > "$work/two.csv"
  cmp "$work/one.csv" "$work/two.csv" || fail "$more: the bytes depend on the jobs"
  diff <(grep -v '^#' "$work/sweep.csv") <(grep -v '^#' "$work/one.csv") > /dev/null || fail "$more: rows differ from the sweep's"
  diff <("$sweep" "${opts[@]}" $more --list) <("$study" "${opts[@]}" $more --list) > /dev/null || fail "$more: --list differs"
done

grep -qx "# design: --agents grippe,variole --densities 1 --coverages 0,10 --mobilities 3 --runs 3 --shard-runs 2 --seed 41 --seeds per-combination --summary" "$work/one.csv" ||
  fail "no design line"
grep -q "^# zymotica-study " "$work/one.csv" && grep -q "^# agent variole " "$work/one.csv" &&
  grep -q "^# seeds per-combination from base 41" "$work/one.csv" || fail "provenance"
[ "$("$study" "${opts[@]}" --count)" = "8 shards, 12 runs" ] || fail "--count"

# The agents of a document: each shard's rows are the batch tool's for the
# same agent, settings and seed, whatever the jobs.
doc=$(dirname "$0")/../fuzz/corpus/user-agents.zym
mine=(--agents "grippe B,été" --agents-from "$doc" --densities 2 --runs 3 --shard-runs 2 --seed 5 --seeds per-combination)
"$study" "${mine[@]}" --jobs 1 --quiet > "$work/mine1.csv"
"$study" "${mine[@]}" --jobs 2 --quiet > "$work/mine2.csv"
cmp "$work/mine1.csv" "$work/mine2.csv" || fail "a document's agents: the bytes depend on the jobs"
for k in 0 1 2 3; do
  "$study" "${mine[@]}" --shard $k > "$work/shard.csv"
  IFS=, read -r _ agent _ _ _ seed _ < "$work/shard.csv"
  runs=$(cut -d, -f7 "$work/shard.csv" | sort -u | wc -l)
  [ "$(grep -cxFf "$work/shard.csv" "$work/mine1.csv")" -eq "$(wc -l < "$work/shard.csv")" ] ||
    fail "shard $k's rows are not all in the study's"
  diff <("$batch" --agents-from "$doc" --agent "$agent" --density 2 --runs "$runs" --seed "$seed" | grep -v -e '^#' -e '^run,') \
       <(cut -d, -f7- "$work/shard.csv") > /dev/null || fail "shard $k ($agent) differs from the batch tool's run"
done
echo "study_test: ok"
