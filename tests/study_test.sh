#!/usr/bin/env bash
# The study program against the sweep: for the same design and seed scheme,
# the rows the sweep script made (the lines that say where they come from
# aside), also through the script's entry; the same
# bytes with one job or two, as a job array's tasks gathered, and started
# again after a kill; its provenance names the design, never the output,
# the jobs or the verbosity.
set -euo pipefail
study=$1
batch=$2
sweep=$(dirname "$0")/../scripts/sweep
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "study_test: $*" >&2; exit 1; }

opts=(--agents grippe,variole --densities 1 --coverages 0,10 --mobilities 3 --runs 3 --shard-runs 2 --seed 41)
# The rows and shards the sweep script made before it handed its options to
# the study program (sha256 of the rows without their '#' lines, and of
# --list): scripts written against its options keep their bytes.
while read -r more rows list; do
  more=${more//:/ }
  [ "$more" != - ] || more=""
  # shellcheck disable=SC2086
  "$study" "${opts[@]}" $more --jobs 1 --quiet --out "$work/one.csv"
  # shellcheck disable=SC2086
  "$study" "${opts[@]}" $more --jobs 2 2> /dev/null > "$work/two.csv"
  cmp "$work/one.csv" "$work/two.csv" || fail "$more: the bytes depend on the jobs"
  [ "$(grep -v '^#' "$work/one.csv" | sha256sum | cut -c1-64)" = "$rows" ] || fail "$more: rows differ from the sweep's"
  # shellcheck disable=SC2086
  [ "$("$study" "${opts[@]}" $more --list | sha256sum | cut -c1-64)" = "$list" ] || fail "$more: --list differs"
  # shellcheck disable=SC2086
  cmp "$work/one.csv" <("$sweep" "${opts[@]}" $more --batch "$batch" --quiet) || fail "$more: the sweep's entry differs"
done <<'SUMS'
- e509546dcb2b16447676269ea7bcd9c7f9bda05fcf51caca87b4a269738c74ff 4fece67ef2cdf9694f53b0b9fcfb108bb5dfd3d9d59d84b57ae64b9b0a5b6456
--summary c7cbfa1a3fd00836456ec07967fef199dea0eede10878ee957ea0b9b2776b748 4fece67ef2cdf9694f53b0b9fcfb108bb5dfd3d9d59d84b57ae64b9b0a5b6456
--seeds:per-combination 4e2985469d4671e98c92a7c259cead326d36ac95585dca50bf7c6e48fe30a696 dbf8a3820f8890a152603d8abf2ee6d58d05fb8e506881c2ade36cf5a16e92ec
--summary:--seeds:per-combination 347b061cf106ce227a72e67cf925b1d6a756f24f87c4e763490333ec3fd1a8d3 dbf8a3820f8890a152603d8abf2ee6d58d05fb8e506881c2ade36cf5a16e92ec
SUMS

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
# A job array: the tasks in any order, each a process of its own, then
# gathered; a task missing is named and nothing is written.
small=(--agents grippe,variole --densities 1 --coverages 0,10 --mobilities 3 --runs 3 --shard-runs 2 --seed 41 --summary)
"$study" "${small[@]}" --quiet --out "$work/whole.csv"
echo "old" > "$work/array.csv"
for k in 3 0 2; do "$study" "${small[@]}" --tasks 4 --task $k --quiet --out "$work/array.csv"; done
set +e
"$study" "${small[@]}" --gather --tasks 4 --out "$work/array.csv" 2> "$work/err"
status=$?
set -e
[ $status -eq 1 ] && grep -q "shards 2-3 (task 1 of 4) not made" "$work/err" || fail "a missing task: status $status, $(cat "$work/err")"
[ "$(cat "$work/array.csv")" = old ] || fail "a gather with a task missing replaced the output"
"$study" "${small[@]}" --tasks 4 --task 1 --quiet --out "$work/array.csv"
"$study" "${small[@]}" --gather --out "$work/array.csv" --quiet
cmp "$work/whole.csv" "$work/array.csv" || fail "the job array's tasks gathered differ from one run"
[ ! -e "$work/array.csv.tasks" ] || fail "the tasks are still kept once the output is written"
# A task's text, as GNU parallel hands it back: the same rows.
"$study" "${small[@]}" --tasks 2 --task 1 --quiet > "$work/task.txt"
head -1 "$work/task.txt" | grep -q "^# zymotica-study task [0-9a-f]\{16\} shards 4-8$" || fail "a task's first line"
tail -1 "$work/task.txt" | grep -q "^# end of task [0-9a-f]\{16\} shards 4-8$" || fail "a task's last line"

# Killed (kill -9) once it has kept a task, then started again with the
# same command: the kept tasks are reused, and the bytes are those of one
# uninterrupted run.
long=(--agents grippe --densities 2 --coverages 0,4,8,12 --runs 40 --shard-runs 5 --seed 3 --summary --tasks 16 --jobs 1)
"$study" "${long[@]}" --quiet --out "$work/straight.csv"
"$study" "${long[@]}" --quiet --out "$work/resumed.csv" &
pid=$!
for _ in $(seq 600); do
  [ -n "$(ls "$work/resumed.csv.tasks" 2> /dev/null)" ] && break
  sleep 0.05
done
kill -9 $pid 2> /dev/null || true
wait $pid 2> /dev/null || true
if [ -e "$work/resumed.csv" ]; then
  echo "study_test: the study ended before it could be killed; resuming not tried" >&2
else
  kept=$(ls "$work/resumed.csv.tasks" | wc -l)
  [ "$kept" -ge 1 ] || fail "no task kept before the kill"
  "$study" "${long[@]}" --out "$work/resumed.csv" 2> "$work/err"
  grep -q "runs already made" "$work/err" || fail "the kept tasks were not reused: $(cat "$work/err")"
  cmp "$work/straight.csv" "$work/resumed.csv" || fail "a resumed study differs from one uninterrupted run"
fi
# A kept task of another design (here another seed) is not reused.
"$study" "${small[@]}" --tasks 4 --task 0 --quiet --out "$work/other.csv"
"$study" "${small[@]/41/42}" --tasks 4 --out "$work/other.csv" 2> "$work/err"
! grep -q "already made" "$work/err" || fail "a task of another design was reused"
echo "study_test: ok"
