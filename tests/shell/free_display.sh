# free_display: prints an X display number that no server on this machine
# uses (no socket, abstract or not, no lock file, no TCP port), so that a
# test of a display that cannot be opened holds whatever else runs here.
free_display() {
    local n
    for n in $(seq 1000 1099); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix 2> /dev/null && continue
        (exec 3<> "/dev/tcp/127.0.0.1/$((6000 + n))") 2> /dev/null && continue
        echo "$n"
        return 0
    done
    return 1
}
