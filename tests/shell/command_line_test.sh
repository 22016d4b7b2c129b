#!/usr/bin/env bash
# The command-line forms of both programs, run as a script runs them:
#   command_line_test.sh ZYMOTICA BATCH VERSION          the forms that end by themselves,
#                                                        with no display, a display that
#                                                        cannot be opened, and offscreen
#   command_line_test.sh ZYMOTICA BATCH VERSION window   'zymotica -- -reverse' under Xvfb
#                                                        opens the document named -reverse
set -u
zymotica=$1
batch=$2
version=$3
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
fail() { echo "command line: $*"; exit 1; }
cd "$work" || exit 1

# A saved laboratory whose name Qt would take for its -reverse option.
"$batch" --runs 2 --seed 5 --save ./-reverse > /dev/null || fail "batch save"

if [ "${4:-}" = window ]; then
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
        for _ in $(seq 100); do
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

# run ENV ARGS...: the program's status, standard output and error lines.
run() {
    local how=$1
    shift
    case $how in
        none) env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" < /dev/null > out.txt 2> err.txt ;;
        closed) env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:42 "$@" < /dev/null > out.txt 2> err.txt ;;
        offscreen) env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$@" < /dev/null > out.txt 2> err.txt ;;
    esac
    status=$?
}

# Each form under each kind of display: status, the first line of standard
# output (empty: none) and the whole of standard error (empty: none;
# ONE: exactly one line).
usage_line="zymotica: usage: zymotica --report OUT.pdf DOCUMENT"
while IFS='|' read -r program args expected_status expected_out expected_err; do
    [ -n "$program" ] || continue
    case $program in zymotica) exe=$zymotica ;; batch) exe=$batch ;; esac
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
zymotica|--report out.pdf ./-reverse extra|2||$usage_line
zymotica|--report ./-reverse -reverse|2||ONE
batch|--version|0|zymotica-batch $version|
batch|--help|0|usage: zymotica-batch [--agent NAME] [--density D] [--coverage C] [--mobility M]|
batch|--export ./-reverse --version|0|zymotica-batch $version|
batch|--frobnicate|2||ONE
EOF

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
exit 0
