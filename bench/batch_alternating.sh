#!/bin/bash
# Times two or more builds of zymotica-batch on the same batch, one run of
# each in turn (the order turning round each round), all on one processor,
# and prints for each its median, lower-quartile and fastest wall time, its
# median user time, and the median over rounds of its time divided by the
# first build's in the same round.
#   bench/batch_alternating.sh ROUNDS BATCH_A BATCH_B [BATCH ...]
# CPU chooses the processor (1 by default), ARGS the batch's options
# (grippe, density 5, coverage 0, mobility 3, 100 runs, seed 1 by default).
# On a virtual machine whose processors slow down in turn, a round's ratio
# holds where the times of single runs spread by a third: both runs of a
# round meet the same processor in the same state.
set -eu
rounds=$1
shift
builds=("$@")
cpu=${CPU:-1}
read -r -a args <<< "${ARGS:---agent grippe --density 5 --coverage 0 --mobility 3 --runs 100 --seed 1}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=${#builds[@]}
TIMEFORMAT='%R %U'
for ((r = 0; r <= rounds; ++r)); do
    for ((k = 0; k < n; ++k)); do
        b=$(((k + r) % n))
        t=$({ time taskset -c "$cpu" "${builds[$b]}" "${args[@]}" > /dev/null; } 2>&1)
        # Round 0 warms the caches and is not counted.
        if ((r > 0)); then echo "$r $t" >> "$work/$b"; fi
    done
done
echo "$rounds rounds on processor $cpu, load $(cut -d' ' -f1 /proc/loadavg): ${args[*]}"
for ((b = 0; b < n; ++b)); do
    paste -d" " "$work/$b" "$work/0" | awk -v name="${builds[$b]}" '
        { wall[NR] = $2; user[NR] = $3; ratio[NR] = $2 / $5 }
        function sort(a, m, s,   i, j, t) {
            for (i = 1; i <= m; ++i) s[i] = a[i]
            for (i = 2; i <= m; ++i) for (j = i; j > 1 && s[j - 1] > s[j]; --j) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
        }
        function median(a, m,   s) { sort(a, m, s); return m % 2 ? s[(m + 1) / 2] : (s[m / 2] + s[m / 2 + 1]) / 2 }
        function quartile(a, m,   s) { sort(a, m, s); return s[int((m + 3) / 4)] }
        END {
            fastest = wall[1]
            for (i = 2; i <= NR; ++i) if (wall[i] < fastest) fastest = wall[i]
            printf "%-40s median %4.0f ms, quartile %4.0f ms, fastest %4.0f ms, user %4.0f ms, ratio %.3f\n", name,
                   1000 * median(wall, NR), 1000 * quartile(wall, NR), 1000 * fastest, 1000 * median(user, NR),
                   median(ratio, NR)
        }'
done
