# shellcheck shell=bash
# Xvfb displays of our own for the Wine harnesses (sourced by wine-harness.sh and i686-harness.sh, which
# define die). Only a process these functions started, recorded by its pid, is ever stopped.

# Starts an Xvfb of the given screen and prints "<pid> :<display>"; -displayfd reports the display number
# once the server accepts clients. setsid: the server must outlive the script and the test that asked for
# it. Its output goes to the log.
xvfb_start() {
    local screen=$1 log=$2 fdfile number="" pid waited=0
    fdfile=$(mktemp)
    setsid Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fdfile" </dev/null >"$log" 2>&1 9>&- &
    pid=$!
    while [ $waited -lt 300 ]; do
        number=$(head -n 1 "$fdfile" 2>/dev/null | tr -cd 0-9)
        [ -n "$number" ] && grep -q $'\n' "$fdfile" 2>/dev/null && break
        number=""
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
        waited=$((waited + 1))
    done
    rm -f "$fdfile"
    if [ -z "$number" ]; then
        kill "$pid" 2>/dev/null || true
        die "Xvfb did not start within 30 s; see $log"
    fi
    echo "$pid :$number"
}

# Records a started Xvfb ("<pid> :<display>") in a state folder.
xvfb_record() {
    local state=$1 started=$2
    echo "${started% *}" >"$state/xvfb.pid"
    echo "${started#* }" >"$state/display"
}

# The display recorded in a state folder, or nothing.
xvfb_recorded_display() {
    cat "$1/display" 2>/dev/null || true
}

# True when the Xvfb recorded in a state folder is still our process and, where xdpyinfo is at hand, still
# answers on its display.
xvfb_alive() {
    local state=$1 pid display
    pid=$(cat "$state/xvfb.pid" 2>/dev/null) || return 1
    display=$(xvfb_recorded_display "$state")
    [ -n "$pid" ] && [ -n "$display" ] || return 1
    kill -0 "$pid" 2>/dev/null || return 1
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ] || return 1
    if command -v xdpyinfo >/dev/null; then
        xdpyinfo -display "$display" >/dev/null 2>&1 || return 1
    fi
}

# Ends a process of ours by its pid when it still is the program named (a pid can be taken again), with
# five seconds to go before it is killed.
stop_own_process() {
    local pid=$1 name=$2
    if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ]; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || return 0
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
}

# Ends the Xvfb recorded in a state folder, if it still runs, and forgets it.
xvfb_stop_recorded() {
    local state=$1
    stop_own_process "$(cat "$state/xvfb.pid" 2>/dev/null || true)" Xvfb
    rm -f "$state/xvfb.pid" "$state/display"
}
