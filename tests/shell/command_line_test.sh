#!/usr/bin/env bash
# The command-line forms of the three programs, run as a script runs them:
#   command_line_test.sh ZYMOTICA BATCH SWEEP_REPORT VERSION          the forms that end by
#                                                        themselves, with no display, a display
#                                                        that cannot be opened, and offscreen
#   command_line_test.sh ZYMOTICA BATCH SWEEP_REPORT VERSION window   'zymotica -- -reverse'
#                                                        under Xvfb opens the document named -reverse
set -u
zymotica=$1
batch=$2
sweep_report=$3
version=$4
. "$(dirname "$0")/free_display.sh"
work=$(mktemp -d)
# What the program keeps between starts stays in the test's own folder.
export XDG_CONFIG_HOME="$work/settings"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
fail() { echo "command line: $*"; exit 1; }
cd "$work" || exit 1

# A saved laboratory whose name Qt would take for its -reverse option.
"$batch" --runs 2 --seed 5 --save ./-reverse > /dev/null || fail "batch save"

if [ "${5:-}" = window ]; then
    for tool in Xvfb xwininfo; do
        command -v $tool > /dev/null || { echo "skipped: no $tool"; exit 77; }
    done
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp > /dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    display=:$(head -n1 "$work/display")
    check_title() {  # check_title EXPECTED ARGS...: the laboratory window's title
        local expected=$1
        shift
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$display "$zymotica" "$@" > out.txt 2> err.txt &
        local pid=$!
        pids+=($pid)
        local tree=
        # Up to 30 s: a loaded machine (tests in parallel) starts it slowly.
        for _ in $(seq 300); do
            tree=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null)
            grep -qF "\"$expected\"" <<< "$tree" && break
            kill -0 $pid 2>/dev/null || { cat err.txt; fail "$*: ended before a window showed"; }
            sleep 0.1
        done
        grep -qF "\"$expected\"" <<< "$tree" || { grep '"' <<< "$tree"; fail "$*: no window titled '$expected'"; }
        kill $pid
        wait $pid 2>/dev/null
    }
    check_title "-reverse" -- -reverse
    check_title "-reverse" -style fusion -- -reverse
    check_title "sans nom" -reverse  # Qt's own option: an untitled laboratory
    exit 0
fi

# A display that cannot be opened: one no server on this machine uses.
closed_display=:$(free_display) || fail "no free display number"

# run ENV ARGS...: the program's status, standard output and error lines.
run() {
    local how=$1
    shift
    case $how in
        none) env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" < /dev/null > out.txt 2> err.txt ;;
        closed) env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$closed_display "$@" < /dev/null > out.txt 2> err.txt ;;
        offscreen) env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$@" < /dev/null > out.txt 2> err.txt ;;
    esac
    status=$?
}

# Each form under each kind of display: status, the first line of standard
# output (empty: none) and the whole of standard error (empty: none;
# ONE: exactly one line; ONE:WORDS: one line that holds WORDS).
usage_line="zymotica: usage: zymotica --report OUT.pdf DOCUMENT [--compare K1,K2,K3]"
while IFS='|' read -r program args expected_status expected_out expected_err; do
    [ -n "$program" ] || continue
    case $program in zymotica) exe=$zymotica ;; batch) exe=$batch ;; sweep) exe=$sweep_report ;; esac
    eval "set -- $args"
    for how in none closed offscreen; do
        run $how "$exe" "$@"
        what="$program $args ($how)"
        [ $status -eq "$expected_status" ] || { cat err.txt; fail "$what: status $status"; }
        if [ -z "$expected_out" ]; then
            [ ! -s out.txt ] || fail "$what: standard output"
        else
            [ "$(head -n1 out.txt)" = "$expected_out" ] || { cat out.txt; fail "$what: standard output"; }
        fi
        case $expected_err in
            "") [ ! -s err.txt ] || { cat err.txt; fail "$what: standard error"; } ;;
            ONE) [ "$(wc -l < err.txt)" -eq 1 ] || { cat err.txt; fail "$what: not one line"; } ;;
            ONE:*) [ "$(wc -l < err.txt)" -eq 1 ] && grep -qF -- "${expected_err#ONE:}" err.txt ||
                       { cat err.txt; fail "$what: not one line saying '${expected_err#ONE:}'"; } ;;
            *) [ "$(cat err.txt)" = "$expected_err" ] || { cat err.txt; fail "$what: standard error"; } ;;
        esac
    done
done <<EOF
zymotica|--help|0|usage: zymotica [QT-OPTION...] [--] [DOCUMENT]|
zymotica|-h|0|usage: zymotica [QT-OPTION...] [--] [DOCUMENT]|
zymotica|-style fusion --help|0|usage: zymotica [QT-OPTION...] [--] [DOCUMENT]|
zymotica|--version|0|zymotica $version|
zymotica|--frobnicate|2||ONE
zymotica|-x -- x.zym|2||ONE
zymotica|-style|2||ONE
zymotica|a.zym b.zym|2||ONE
zymotica|--report|2||$usage_line
zymotica|--report out.pdf|2||$usage_line
zymotica|--report out.pdf ./-reverse extra|2||ONE:'extra' is one too many
zymotica|--report ./-reverse -reverse|2||ONE
zymotica|--version extra|2||ONE:--version takes nothing after it: 'extra'
zymotica|--help --bogus|2||ONE:--help takes nothing after it: '--bogus'
zymotica|--seed 1 --seed 2|2||ONE:--seed is given twice
zymotica|--report out.pdf --compare 1,,2 ./-reverse|2||ONE:item 2 is empty
zymotica|--report out.pdf --compare 1,1 ./-reverse|2||ONE:names experiment 1 twice
zymotica|--report out.pdf ./-reverse --compare 99|2||ONE:'99' is not a position: out of range
zymotica|--report out.pdf --compare 1,2,3,4 ./-reverse|2||ONE:at most 3 go on one page
batch|--version|0|zymotica-batch $version|
batch|--help|0|usage: zymotica-batch [--agent NAME] [--density D] [--coverage C] [--mobility M]|
batch|--export ./-reverse --version|0|zymotica-batch $version|
batch|--frobnicate|2||ONE
batch|--csv a.csv --csv b.csv|2||ONE:--csv is given twice
batch|--version extra|2||ONE:--version takes nothing after it: 'extra'
batch|--help --bogus|2||ONE:--help takes nothing after it: '--bogus'
batch|--describe|0|{|
batch|--describe extra|2||ONE:--describe takes nothing after it: 'extra'
sweep|--version|0|zymotica-sweep-report $version|
sweep|--help|0|usage: zymotica-sweep-report [--threshold T] [--took-off-above F] [--figure-width W] OUT SUMMARY.csv|
sweep|--version extra|2||ONE:--version takes nothing after it: 'extra'
sweep|--help --bogus|2||ONE:--help takes nothing after it: '--bogus'
sweep|-h x y|2||ONE:-h takes nothing after it: 'x'
sweep|-- -out missing.csv|1||ONE:'missing.csv' cannot be read
EOF

# Nothing was made by a refused command line.
[ ! -e a.csv ] && [ ! -e b.csv ] && [ ! -e out.pdf ] || fail "a refused command line wrote a file"

# Standard output that cannot be written: one line and status 1.
for exe in "$zymotica" "$batch"; do
    for option in --help --version; do
        env -u DISPLAY "$exe" $option > /dev/full 2> err.txt
        s=$?
        [ $s -eq 1 ] && [ "$(wc -l < err.txt)" -eq 1 ] || { cat err.txt; fail "$exe $option > /dev/full: status $s"; }
    done
done

# A report reads a document whose name is a Qt option: Qt never sees it.
run none "$zymotica" --report report.pdf -reverse
[ $status -eq 0 ] || { cat err.txt; fail "--report report.pdf -reverse: status $status"; }
pdftotext report.pdf - | grep -qF "AGENT INFECTIEUX" || fail "--report report.pdf -reverse: not the report"
# "--" before a document whose name begins with '-', with the list before it.
rm -f report.pdf
run none "$zymotica" --report report.pdf --compare 1 -- -reverse
[ $status -eq 0 ] || { cat err.txt; fail "--report report.pdf --compare 1 -- -reverse: status $status"; }
pdftotext report.pdf - | grep -qF "COMPARAISON" || fail "--report report.pdf --compare 1 -- -reverse: not the comparison"
exit 0
