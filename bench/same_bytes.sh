#!/bin/bash
# Runs the same sweep through two builds of zymotica-batch and compares every
# byte they write: day rows, averages with their bands, summaries and saved
# documents, over the four agents, every density and mobility, coverages and
# introductions varied with the seed.
#   bench/same_bytes.sh BATCH_A BATCH_B [SEEDS]   (SEEDS: 3 by default)
set -u
a=$1 b=$2 seeds=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
intro=(0 0 1 5 10 0)
sweep() {
    local batch=$1 out=$2
    mkdir -p "$out"
    for agent in grippe variole rage SIDA; do
        for d in 0 1 2 3 4 5; do
            for m in 1 2 3; do
                for s in $(seq 1 "$seeds"); do
                    local c=$(( (s * 7 + d * 3 + m) % 21 )) k=${intro[$(( (s + d + m) % 6 ))]}
                    local base="$out/$agent-$d-$m-$s" run=("$batch" --agent "$agent" --density "$d" --coverage "$c"
                                                        --mobility "$m" --introduce "$k" --seed "$s")
                    case $(( (s + m) % 4 )) in
                    0) "${run[@]}" --runs 3 --csv "$base.csv" ;;
                    1) "${run[@]}" --runs 3 --average --band > "$base.csv" ;;
                    2) "${run[@]}" --runs 4 --summary --save "$base.zym" > "$base.csv" ;;
                    3) "${run[@]}" --runs 3 --average --save "$base.zym" > "$base.csv" ;;
                    esac
                    echo "status $?" >> "$base.csv"
                done
            done
        done
    done
}
sweep "$a" "$work/a"
sweep "$b" "$work/b"
if diff -r "$work/a" "$work/b" > /dev/null; then
    echo "same bytes: $(ls "$work/a" | wc -l) files"
else
    diff -rq "$work/a" "$work/b"
    exit 1
fi
