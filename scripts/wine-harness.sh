#!/usr/bin/env bash
# Runs Windows programs under Wine with a display of their own, for the wine and e2e test tiers and the demo.
#
#   wine-harness.sh start <state-dir>
#   wine-harness.sh run   <state-dir> <timeout-seconds> <program.exe> [args...]
#   wine-harness.sh stop  <state-dir>
#
# The state folder holds the Wine prefix (<state-dir>/prefix), the Xvfb display and pid, a lock and logs.
# "start" is idempotent and safe when several callers race; "run" starts what is missing by itself.
# LAUNCHER_USE_DISPLAY=1 with $DISPLAY set uses that display instead of an Xvfb of our own.
# Only what this script started is ever stopped: the recorded Xvfb pid and the prefix's own wineserver.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=wine-settings.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-settings.sh"

readonly SCREEN=1024x768x24
readonly LOCK_WAIT_SECONDS=600
# Marks a prefix that is complete. Its name changes whenever the prefix gets a new setting, so that an
# older prefix counts as half-made and is made again.
readonly READY_MARK=.harness-ready-6

die() {
    echo "wine-harness: $*" >&2
    exit 2
}

usage() {
    die "usage: $0 start|stop <state-dir> | run <state-dir> <timeout-seconds> <program.exe> [args...]"
}

# Environment of every Wine call: our own prefix and the settings of every test prefix (wine-settings.sh).
wine_env() {
    export WINEPREFIX="$STATE/prefix"
    # shellcheck disable=SC2046 # NAME=value words without blanks
    export $(wine_settings_env)
}

# Stops the prefix's wineserver and every Wine process of that prefix, and waits until they are gone.
kill_wineserver() {
    if [ -d "$STATE/prefix" ]; then
        (
            wine_env
            wineserver -k >/dev/null 2>&1 9>&- || true
            wineserver -w >/dev/null 2>&1 9>&- || true
        )
    fi
}

recorded_display() {
    xvfb_recorded_display "$STATE"
}

# The settings of every test prefix (wine-settings.sh): the registry, with the window management of this
# display, and the dialogs' font.
write_prefix_settings() {
    local managed=$1 reg="$STATE/harness-settings.reg"
    wine_settings_reg "$managed" win64 >"$reg"
    wine reg import "$(winepath_of "$reg")" >/dev/null 2>&1 9>&- || die "could not write the prefix settings"
    wine_settings_fonts /usr/share/wine/fonts "$STATE/prefix" 2>&1 | sed 's/^/wine-harness: /' >&2
    if wine_settings_linked_fonts "$STATE/prefix" 2> >(sed 's/^/wine-harness: /' >&2); then
        wine_settings_fontlink_reg win64 >"$STATE/$FONT_LINKS_REG"
        wine reg import "$(winepath_of "$STATE/$FONT_LINKS_REG")" >/dev/null 2>&1 9>&- ||
            die "could not write the prefix's font links"
    fi
}

readonly FONT_LINKS_REG=harness-fontlink.reg

# Wine writes its own links for Tahoma and "Microsoft Sans Serif" over ours whenever a program starts under
# a locale of another code page than the last one (the previews run each language under its own locale).
# The first run under a new locale writes ours again, through regedit: a program with windows, whose start
# makes Wine write its links first. Callers hold the lock.
relink_fonts_for() {
    local locale=$1 mark="$STATE/prefix/.harness-links-locale"
    [ -e "$STATE/$FONT_LINKS_REG" ] || return 0
    [ "$(cat "$mark" 2>/dev/null || true)" = "$locale" ] && return 0
    (
        wine_env
        export DISPLAY
        DISPLAY=$(recorded_display)
        [ -d "$STATE/locale" ] && export LOCPATH="$STATE/locale"
        env LC_ALL="$locale" wine regedit /S "$(winepath_of "$STATE/$FONT_LINKS_REG")" >/dev/null 2>&1 9>&- ||
            die "could not write the prefix's font links again"
    )
    echo "$locale" >"$mark"
}

# Wine sees non-ASCII Unix file names, and gives the user language and code page of the locale's name, only
# when the Unix locale exists and is a UTF-8 one. A machine with just C.UTF-8 gets the named locale built
# into the state folder (LOCPATH), from the i18n sources of the locales package. Callers hold the lock.
ensure_locale() {
    local name=$1 source
    [[ "$name" =~ ^([a-z]{2,3}_[A-Z]{2})\.(UTF-8|utf8)$ ]] || return 0
    source=${BASH_REMATCH[1]}
    [ -e "$STATE/locale/$name/LC_CTYPE" ] && return 0
    if [ ! -e "/usr/share/i18n/locales/$source" ]; then
        echo "wine-harness: warning: no locale source $source (package locales); non-ASCII file names fail" >&2
        return 0
    fi
    mkdir -p "$STATE/locale"
    localedef -i "$source" -f UTF-8 "$STATE/locale/$name" >"$STATE/locale/$name.log" 2>&1 ||
        echo "wine-harness: warning: localedef $name failed; see $STATE/locale/$name.log" >&2
}

# Z: maps to the Unix root in every prefix.
winepath_of() {
    printf 'Z:%s' "${1//\//\\}"
}

create_prefix() {
    local display=$1 managed=$2 started=$SECONDS
    if [ -d "$STATE/prefix" ] && [ ! -e "$STATE/prefix/$READY_MARK" ]; then
        # Left half-made by an interrupted start, or made before the current settings.
        kill_wineserver
        rm -rf -- "$STATE/prefix"
    fi
    (
        wine_env
        # The server that wineboot starts must know the display: one started without it breaks
        # the windows of every program run later in this prefix.
        export DISPLAY="$display"
        wineboot -i >"$STATE/wineboot.log" 2>&1 9>&- || die "wineboot failed; see $STATE/wineboot.log"
        write_prefix_settings "$managed"
        wineserver -w 9>&-
    )
    echo "$managed" >"$STATE/managed"
    touch "$STATE/prefix/$READY_MARK"
    echo "wine-harness: created the prefix $STATE/prefix in $((SECONDS - started)) s"
}

# Without a window manager (Xvfb) Wine must not leave its windows to one: destroying a managed window waits
# two seconds for a window manager that never answers. On a real display the desktop's manager takes them.
apply_window_management() {
    local display=$1 managed=$2
    [ "$(cat "$STATE/managed" 2>/dev/null || true)" = "$managed" ] && return 0
    (
        wine_env
        export DISPLAY="$display"
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f >/dev/null 2>&1 9>&- ||
            die "could not set the window management of the prefix"
        wineserver -w 9>&-
    )
    echo "$managed" >"$STATE/managed"
}

# Makes the display and the prefix ready. Callers hold the lock.
start_locked() {
    local display managed=N
    if [ "${LAUNCHER_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
        display=$DISPLAY
        managed=Y
        if [ "$(recorded_display)" != "$display" ]; then
            kill_wineserver
            xvfb_stop_recorded "$STATE"
            echo "$display" >"$STATE/display"
        fi
    elif ! xvfb_alive "$STATE"; then
        # A server left from an earlier display would keep drawing to that one.
        kill_wineserver
        local started
        started=$(xvfb_start "$SCREEN" "$STATE/xvfb.log")
        xvfb_record "$STATE" "$started"
        display=$(recorded_display)
        echo "wine-harness: Xvfb on $display (pid ${started% *})"
    else
        display=$(recorded_display)
    fi
    if [ ! -e "$STATE/prefix/$READY_MARK" ]; then
        create_prefix "$display" "$managed"
    fi
    apply_window_management "$display" "$managed"
}

with_lock() {
    exec 9>"$STATE/lock"
    flock -w "$LOCK_WAIT_SECONDS" 9 || die "timed out waiting for the lock of $STATE"
    "$@"
    exec 9>&-
}

cmd_start() {
    local started=$SECONDS
    with_lock start_locked
    echo "wine-harness: ready, DISPLAY=$(recorded_display) WINEPREFIX=$STATE/prefix ($((SECONDS - started)) s)"
}

cmd_stop() {
    with_lock stop_locked
}

stop_locked() {
    kill_wineserver
    xvfb_stop_recorded "$STATE"
}

cmd_run() {
    [ $# -ge 2 ] || usage
    local limit=$1 program=$2 child rc started
    shift 2
    [[ "$limit" =~ ^[0-9]+$ ]] && [ "$limit" -gt 0 ] || die "timeout must be a positive number of seconds"
    [ -f "$program" ] || die "no such program: $program"
    local locale=${LC_ALL:-en_US.UTF-8}
    with_lock start_locked
    with_lock ensure_locale "$locale"
    with_lock relink_fonts_for "$locale"

    wine_env
    export DISPLAY
    DISPLAY=$(recorded_display)
    [ -d "$STATE/locale" ] && export LOCPATH="$STATE/locale"

    # In the background, so that a TERM from ctest reaches the trap at once and not after wine ends.
    # LC_ALL goes through env: this shell need not have the locale, Wine only reads its name (it gives
    # the user language, 1033 for en_US).
    local attempt
    for attempt in 1 2; do
        started=$SECONDS
        # WINE_HARNESS_WRAPPER: a command that runs wine (for example a system call trace), split at spaces.
        # shellcheck disable=SC2086
        env LC_ALL="$locale" timeout --kill-after=5 "$limit" ${WINE_HARNESS_WRAPPER:-} wine "$program" "$@" &
        child=$!
        trap 'kill -TERM "$child" 2>/dev/null || true; kill_wineserver; exit 143' TERM INT HUP
        rc=0
        wait "$child" || rc=$?
        trap - TERM INT HUP
        # 75: the program started while the prefix's server was ending, a few seconds after the program
        # before, and found the desktop gone. Once that server has ended, the next start gets a new one.
        { [ $rc -eq 75 ] && [ $attempt -eq 1 ]; } || break
        echo "wine-harness: $program found the Wine desktop ending; running it again" >&2
        timeout 30 wineserver -w >/dev/null 2>&1 || true
    done
    # timeout answers 124 (TERM sufficed) or 137 (KILL was needed); a program may also end with 124 itself.
    if { [ $rc -eq 124 ] || [ $rc -eq 137 ]; } && [ $((SECONDS - started)) -ge "$limit" ]; then
        echo "wine-harness: $program did not end within $limit s; killed it and the prefix's processes" >&2
        kill_wineserver
        exit 124
    fi
    exit $rc
}

[ $# -ge 2 ] || usage
command=$1
mkdir -p -- "$2"
STATE=$(cd -- "$2" && pwd)
shift 2
case "$command" in
start) [ $# -eq 0 ] || usage; cmd_start ;;
stop) [ $# -eq 0 ] || usage; cmd_stop ;;
run) cmd_run "$@" ;;
*) usage ;;
esac
