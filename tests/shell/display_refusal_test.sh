#!/usr/bin/env bash
# display_refusal_test.sh ZYMOTICA: start-up refuses every display it cannot
# open with its own line and status 1, before the platform plugin would
# abort: unset, empty, malformed, no server, and a screen the server does not
# have. The displays are ones no server uses, or a server of our own; the
# check looks for our line, whatever else a library prints.
set -u
zymotica=$1
. "$(dirname "$0")/free_display.sh"
work=$(mktemp -d)
# What the program keeps between starts stays in the test's own folder.
export XDG_CONFIG_HOME="$work/settings"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
cd "$work" || exit 1
n=$(free_display) || { echo "no free display number"; exit 1; }

displays=(UNSET '' garbage "localhost:$n" "unix:$n" ":$n")
# A screen the server does not have: a server of one screen, our own.
if command -v Xvfb > /dev/null; then
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp > /dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] && displays+=(":$(head -n1 "$work/display").3")
fi
[ ${#displays[@]} -eq 7 ] || echo "note: no Xvfb, the row of a missing screen is skipped"

for d in "${displays[@]}"; do
    if [ "$d" = UNSET ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$zymotica" > out.txt 2> err.txt
    else
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$d" "$zymotica" > out.txt 2> err.txt
    fi
    s=$?
    case $d in
        UNSET | "") ours="zymotica: no display to open a window on (set DISPLAY, or start it under xvfb-run)" ;;
        *) ours="zymotica: the display '$d' cannot be opened (set DISPLAY to a running X server, or start it under xvfb-run)" ;;
    esac
    if [ $s -ne 1 ] || [ -s out.txt ] || ! grep -qxF "$ours" err.txt || [ "$(grep -c '^zymotica:' err.txt)" -ne 1 ]; then
        echo "DISPLAY=$d: status $s"
        cat err.txt
        exit 1
    fi
done
exit 0
