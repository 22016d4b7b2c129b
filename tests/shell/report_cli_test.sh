#!/usr/bin/env bash
# zymotica --report OUT.pdf DOC: a document saved by the batch tool prints
# into a PDF with no display at all; a document that cannot be read or an
# output that cannot be written gives one line on standard error, status 1
# and no file. With --compare K1,K2 the page compares those experiments; a
# list that is not one, or a position the document does not hold, gives one
# line, status 2 and no file.
set -u
zymotica=$1
batch=$2
work=$(mktemp -d)
# What the program keeps between starts stays in the test's own folder.
export XDG_CONFIG_HOME="$work/settings"
trap 'rm -rf "$work"' EXIT
fail() { echo "report: $*"; exit 1; }

"$batch" --runs 3 --seed 5 --save "$work/x.zym" > /dev/null || fail "batch save"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$zymotica" --report "$work/x.pdf" "$work/x.zym" \
    > "$work/out.txt" 2> "$work/err.txt"
status=$?
[ $status -eq 0 ] || { cat "$work/err.txt"; fail "status $status"; }
[ ! -s "$work/out.txt" ] && [ ! -s "$work/err.txt" ] || fail "output on a success"
text=$(pdftotext -layout "$work/x.pdf" -) || fail "not a PDF"
for expected in "AGENT INFECTIEUX" "grippe" "EXPÉRIENCE" "no.3" "POPULATION" "densité 1000"; do
    grep -qF "$expected" <<< "$text" || fail "no '$expected' in the page"
done
[ "$(pdfinfo "$work/x.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "not one page"

# In English the page speaks English, French letters and all.
for page in report compare; do
    extra=()
    [ $page = compare ] && extra=(--compare 3,1)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$zymotica" --lang en --report "$work/en.pdf" "$work/x.zym" \
        "${extra[@]}" > "$work/out.txt" 2> "$work/err.txt" || { cat "$work/err.txt"; fail "--lang en ($page)"; }
    text=$(pdftotext -layout "$work/en.pdf" -) || fail "--lang en ($page): not a PDF"
    heading="INFECTIOUS AGENT"
    [ $page = compare ] && heading="EXPERIMENT COMPARISON"
    grep -qF "$heading" <<< "$text" || fail "--lang en ($page): no '$heading' in the page"
    ! LC_ALL=C.UTF-8 grep -q '[àâçéèêëîïôùûüÀÂÇÉÈÊËÎÏÔÙÛÜ]' <<< "$text" ||
        fail "--lang en ($page): French in the page: $(LC_ALL=C.UTF-8 grep '[àâçéèêëîïôùûüÀÂÇÉÈÊËÎÏÔÙÛÜ]' <<< "$text" | head -3)"
done

check_refused() {
    local out=$1 doc=$2
    QT_QPA_PLATFORM=offscreen "$zymotica" --report "$out" "$doc" > "$work/out.txt" 2> "$work/err.txt"
    local s=$?
    [ $s -eq 1 ] || fail "$doc -> $out: status $s"
    [ "$(wc -l < "$work/err.txt")" -eq 1 ] || { cat "$work/err.txt"; fail "$doc -> $out: not one line"; }
    [ ! -s "$work/out.txt" ] || fail "$doc -> $out: standard output"
}
printf 'run,day\n1,0\n' > "$work/not-a-document.zym"
check_refused "$work/y.pdf" "$work/not-a-document.zym"
[ ! -e "$work/y.pdf" ] || fail "a PDF for a document that cannot be read"
check_refused "$work/y.pdf" "$work/missing.zym"
check_refused /etc/hostname/y.pdf "$work/x.zym"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$zymotica" --report "$work/c.pdf" "$work/x.zym" --compare 3,1 \
    > "$work/out.txt" 2> "$work/err.txt"
status=$?
[ $status -eq 0 ] || { cat "$work/err.txt"; fail "--compare: status $status"; }
[ ! -s "$work/out.txt" ] && [ ! -s "$work/err.txt" ] || fail "--compare: output on a success"
text=$(pdftotext -layout "$work/c.pdf" -) || fail "--compare: not a PDF"
for expected in "COMPARAISON D'EXPÉRIENCES" "no.3" "no.1" "des non vaccinés" "100 %" "jours"; do
    grep -qF "$expected" <<< "$text" || fail "--compare: no '$expected' in the page"
done
for unexpected in "no.2" "AGENT INFECTIEUX"; do
    ! grep -qF "$unexpected" <<< "$text" || fail "--compare: '$unexpected' in the page"
done
[ "$(pdfinfo "$work/c.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "--compare: not one page"

check_usage() {
    local list=$1 named=$2
    QT_QPA_PLATFORM=offscreen "$zymotica" --report "$work/u.pdf" "$work/x.zym" --compare "$list" \
        > "$work/out.txt" 2> "$work/err.txt"
    local s=$?
    [ $s -eq 2 ] || fail "--compare $list: status $s"
    [ "$(wc -l < "$work/err.txt")" -eq 1 ] || { cat "$work/err.txt"; fail "--compare $list: not one line"; }
    grep -qF "zymotica: " "$work/err.txt" && grep -qF -- "$named" "$work/err.txt" ||
        { cat "$work/err.txt"; fail "--compare $list: the line does not say '$named'"; }
    [ ! -s "$work/out.txt" ] || fail "--compare $list: standard output"
    [ ! -e "$work/u.pdf" ] || fail "--compare $list: a PDF"
}
check_usage 4 "--compare 4: $work/x.zym holds 3 experiments"
check_usage 1,x "'x' is not a position"
check_usage 1,2,3,1 "twice"
exit 0
