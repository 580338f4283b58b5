# shellcheck shell=bash
# Runs Windows programs under a Wine that lives in a Debian root of its own, for the tiers that run the CD's
# own i686 program (sourced by i686-harness.sh and wow64-harness.sh, which set the machine below and call
# root_harness_main). This machine's kernel runs no 32-bit Linux program, so every i386 program of a root
# runs through qemu-user's i386 emulator; X stays on the host (a root sees its /tmp/.X11-unix), and each run
# gets a private mount namespace, so no mount outlives it.
#
#   <harness> setup                                    makes or checks the cached root (idempotent)
#   <harness> where                                    prints the cache folder
#   <harness> start <state-dir>                        Xvfb and a prefix for the state folder
#   <harness> run   <state-dir> <timeout> <program.exe> [args...]
#   <harness> stop  <state-dir>
#
# The entry script sets:
#   HARNESS        its name, for messages ("i686-harness")
#   CACHE          the machine's cache folder: root/ (the Debian root) and prefix/ (a finished prefix, copied
#                  into each state folder)
#   ROOT_ARCH      the root's Debian architecture (i386, amd64)
#   ROOT_FOREIGN   a further architecture the root's packages come in (i386 in an amd64 root), or empty
#   ROOT_PACKAGES  the packages installed into the root, each pinned to the host's Wine version
#   WINE_ARCH      the prefix's WINEARCH (win32, win64)
#   MACHINE        what the prefix is, for messages ("32-bit", "64-bit with WOW64")
#   MACHINE_LOADER the Wine loader of the machine's own programs (wineboot, reg, cmd) inside the root
#   loader_for     a function printing the Wine loader that runs a given program inside the root
#
# Both machines share the tools, kept in the i686 cache (LAUNCHER_I686_CACHE, by default
# /var/cache/launcher-i686), outside every build folder: a fresh clone on the same machine finds them made.
#   apt/         a private apt configuration and package lists (the host's apt state is not touched)
#   qemu/        the emulator unpacked from bookworm-backports' package (no package installed on the host)
#   debootstrap/ debootstrap unpacked from its package
# What the script changes on the host outside those folders: it mounts binfmt_misc when it is not mounted,
# and registers the binfmt_misc entry "launcher-i386" (with the F flag, so the emulator is opened at
# registration and found inside the roots). Entries do not survive a reboot; "setup" registers it again.
# It never removes either, since other programs may rely on them.
#
# Every step needs root (chroot, mounts, binfmt_misc). The host's Wine is left as it is.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=wine-settings.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-settings.sh"

TOOLS=${LAUNCHER_I686_CACHE:-/var/cache/launcher-i686}
readonly TOOLS
readonly MIRROR=${LAUNCHER_DEBIAN_MIRROR:-http://deb.debian.org/debian}
readonly SUITE=bookworm
readonly BINFMT_NAME=launcher-i386
# qemu-user (from version 9 on its programs are static; qemu-user-static is only a transitional package).
# The emulator version below which every Wine process spends about a minute searching for address space.
readonly QEMU_MIN_MAJOR=8
readonly SCREEN=1024x768x24
readonly LOCK_WAIT_SECONDS=1800
# Marks a finished step. A name changes when the step's result changes, so an older one is made again.
readonly ROOT_READY=.launcher-root-ready-1
readonly PREFIX_READY=.launcher-prefix-ready-1
# A setting that prefixes made before it got in place; a prefix made now has it from the start.
readonly PREFIX_SILENT=.launcher-prefix-silent-1
# The font links of a state folder's prefix (below): applied to the copy, the cached prefix stays as it is.
readonly PREFIX_LINKS=.launcher-prefix-links-1
# The root's UTF-8 locale: also added to a finished root in place.
readonly ROOT_LOCALE=.launcher-root-locale-1
readonly LOCALE=en_US.UTF-8

die() {
    echo "$HARNESS: $*" >&2
    exit 2
}

say() {
    echo "$HARNESS: $*"
}

usage() {
    die "usage: $0 setup | where | start|stop <state-dir> | run <state-dir> <timeout-seconds> <program.exe> [args...]"
}

# ---------------------------------------------------------------------------------------------------------
# The shared tools: apt with a configuration of its own (its own sources, lists and downloads under
# $TOOLS/apt), the emulator, debootstrap, and the binfmt_misc entry.

private_apt() {
    local dir=$TOOLS/apt
    apt-get -q -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts=- \
        -o Dir::State="$dir/state" -o Dir::Cache="$dir/cache" -o Dir::State::status=/var/lib/dpkg/status \
        -o Debug::NoLocking=1 -o APT::Sandbox::User=root "$@"
}

prepare_private_apt() {
    local dir=$TOOLS/apt keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    [ -e $keyring ] || die "$keyring is missing (package debian-archive-keyring)"
    mkdir -p "$dir/state/lists/partial" "$dir/cache/archives/partial" "$dir/debs"
    cat >"$dir/sources.list.new" <<EOF
deb [signed-by=$keyring] $MIRROR $SUITE main
deb [signed-by=$keyring] $MIRROR $SUITE-backports main
EOF
    mv "$dir/sources.list.new" "$dir/sources.list"
    if [ ! -e "$dir/state/updated" ] || [ -n "$(find "$dir/state/updated" -mmin +10080)" ]; then
        private_apt update >"$dir/update.log" 2>&1 || die "apt update failed; see $dir/update.log"
        touch "$dir/state/updated"
    fi
}

# Downloads a package's .deb (once) and unpacks it into a folder of its own.
unpack_package() {
    local package=$1 release=$2 target=$3 deb
    deb=$(find "$TOOLS/apt/debs" -maxdepth 1 -name "${package}_*.deb" | head -n 1)
    if [ -z "$deb" ]; then
        (cd "$TOOLS/apt/debs" && private_apt download -t "$release" "$package" >/dev/null) ||
            die "could not download $package from $release"
        deb=$(find "$TOOLS/apt/debs" -maxdepth 1 -name "${package}_*.deb" | head -n 1)
    fi
    rm -rf -- "$target.new"
    mkdir -p "$target.new"
    dpkg-deb -x "$deb" "$target.new"
    rm -rf -- "$target"
    mv "$target.new" "$target"
    basename "$deb" >"$target/.from"
}

emulator() {
    local candidate
    for candidate in "$TOOLS/qemu/usr/bin/qemu-i386-static" "$TOOLS/qemu/usr/bin/qemu-i386"; do
        [ -x "$candidate" ] && { echo "$candidate"; return 0; }
    done
    return 1
}

emulator_major() {
    "$1" --version 2>/dev/null | sed -n 's/.*version \([0-9]*\)\..*/\1/p' | head -n 1
}

setup_emulator() {
    local qemu major
    if qemu=$(emulator) && major=$(emulator_major "$qemu") && [ "${major:-0}" -ge $QEMU_MIN_MAJOR ]; then
        return 0
    fi
    prepare_private_apt
    unpack_package qemu-user $SUITE-backports "$TOOLS/qemu"
    qemu=$(emulator) || die "no qemu-i386 in $(cat "$TOOLS/qemu/.from")"
    major=$(emulator_major "$qemu")
    [ "${major:-0}" -ge $QEMU_MIN_MAJOR ] || die "$qemu is version $major; $QEMU_MIN_MAJOR or newer is needed"
    say "emulator: $qemu ($("$qemu" --version | head -n 1))"
}

# The binfmt_misc entry for i386 ELF programs, opened at registration (F) so it works inside the roots.
setup_binfmt() {
    local qemu entry=/proc/sys/fs/binfmt_misc/$BINFMT_NAME
    qemu=$(emulator)
    if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc || die "could not mount binfmt_misc"
        say "mounted binfmt_misc on /proc/sys/fs/binfmt_misc"
    fi
    if [ -e "$entry" ]; then
        if grep -qx "interpreter $qemu" "$entry" && grep -q '^flags: .*F' "$entry" && grep -qx enabled "$entry"; then
            return 0
        fi
        # Our own entry with another emulator or state: replace it.
        echo -1 >"$entry"
    fi
    local other
    for other in /proc/sys/fs/binfmt_misc/*; do
        case "$(basename "$other")" in register | status | "$BINFMT_NAME") continue ;; esac
        if grep -q '^magic 7f454c46010101000000000000000000020003' "$other" 2>/dev/null; then
            say "note: the binfmt_misc entry $other also handles i386 programs; it is left as it is" >&2
        fi
    done
    printf ':%s:M::\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff:%s:F\n' \
        "$BINFMT_NAME" "$qemu" >/proc/sys/fs/binfmt_misc/register || die "could not register $BINFMT_NAME"
    say "registered the binfmt_misc entry $BINFMT_NAME -> $qemu"
}

setup_debootstrap() {
    [ -x "$TOOLS/debootstrap/usr/sbin/debootstrap" ] && return 0
    prepare_private_apt
    unpack_package debootstrap $SUITE "$TOOLS/debootstrap"
}

# The tools, made or checked under a lock of their own, taken while the machine's lock is held (always in
# that order, so the two machines never wait for each other in a circle).
setup_tools() {
    mkdir -p "$TOOLS"
    (
        exec 7>"$TOOLS/tools.lock"
        flock -w $LOCK_WAIT_SECONDS 7 || die "timed out waiting for the lock of $TOOLS"
        setup_emulator
        setup_binfmt
        setup_debootstrap
    ) 7>&- 8>&- 9>&-
}

# ---------------------------------------------------------------------------------------------------------
# The machine's root and prefix.

readonly ROOT=$CACHE/root
readonly TEMPLATE=$CACHE/prefix

# Runs a command inside the root, in a private mount namespace with /proc, /dev and the X sockets.
# Extra folders to bind at the same path inside go in BIND_DIRS (space-separated).
in_root() {
    unshare -m --propagation private -- /bin/bash -c '
        set -e
        root=$1; shift
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mkdir -p "$root/tmp/.X11-unix"
        [ -d /tmp/.X11-unix ] && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        for dir in $BIND_DIRS; do
            mkdir -p "$root$dir"
            mount --bind "$dir" "$root$dir"
        done
        exec chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root \
            TERM=dumb DEBIAN_FRONTEND=noninteractive ${ROOT_ENV:-} "$@"
    ' in_root "$ROOT" "$@"
}

# The packages of the root, each at the version of the host's Wine (a root of another Wine would test
# another Wine), "name=version" as apt takes them. Without a Wine on the host, the suite's own version.
pinned_packages() {
    local version package
    version=$(dpkg-query -W -f='${Version}' wine 2>/dev/null || true)
    for package in $ROOT_PACKAGES; do
        echo "$package${version:+=$version}"
    done
}

setup_root() {
    [ -e "$ROOT/$ROOT_READY" ] && return 0
    local started=$SECONDS step
    # A root left half-made by an interrupted run is made again from the start.
    rm -rf -- "$ROOT"
    mkdir -p "$ROOT"
    say "making the $ROOT_ARCH root $ROOT"
    DEBOOTSTRAP_DIR=$TOOLS/debootstrap/usr/share/debootstrap \
        "$TOOLS/debootstrap/usr/sbin/debootstrap" --arch="$ROOT_ARCH" --variant=minbase \
        --keyring=/usr/share/keyrings/debian-archive-keyring.gpg $SUITE "$ROOT" "$MIRROR" \
        >"$CACHE/debootstrap.log" 2>&1 || die "debootstrap failed; see $CACHE/debootstrap.log"
    say "debootstrap: $((SECONDS - started)) s"
    step=$SECONDS
    echo "deb $MIRROR $SUITE main" >"$ROOT/etc/apt/sources.list"
    if [ -n "$ROOT_FOREIGN" ]; then
        in_root dpkg --add-architecture "$ROOT_FOREIGN" || die "dpkg --add-architecture $ROOT_FOREIGN failed"
    fi
    in_root apt-get -q update >"$CACHE/root-apt.log" 2>&1 || die "apt update in the root failed; see $CACHE/root-apt.log"
    # shellcheck disable=SC2046 # one word per package
    in_root apt-get -q -y --no-install-recommends install $(pinned_packages) >>"$CACHE/root-apt.log" 2>&1 ||
        die "installing $ROOT_PACKAGES in the root failed; see $CACHE/root-apt.log"
    in_root apt-get -q clean >/dev/null 2>&1 || true
    say "packages: $((SECONDS - step)) s ($(grep -c '^Setting up ' "$CACHE/root-apt.log" || true) set up)"
    touch "$ROOT/$ROOT_READY"
    say "made the root in $((SECONDS - started)) s"
}

# Wine sees non-ASCII Unix file names only under a UTF-8 locale that exists, and a minimal root has none
# but C.UTF-8, whose name gives Wine no user language. The root's own localedef builds en_US.UTF-8 from
# the host's locale sources (package locales), copied in for it.
setup_root_locale() {
    [ -e "$ROOT/$ROOT_LOCALE" ] && return 0
    [ -e /usr/share/i18n/locales/en_US ] && [ -e /usr/share/i18n/charmaps/UTF-8.gz ] ||
        die "the host lacks the locale sources /usr/share/i18n (package locales)"
    local started=$SECONDS
    rm -rf -- "$ROOT/usr/share/i18n" "$ROOT/usr/lib/locale/$LOCALE"
    mkdir -p "$ROOT/usr/share/i18n/charmaps"
    cp -r /usr/share/i18n/locales "$ROOT/usr/share/i18n/"
    cp /usr/share/i18n/charmaps/UTF-8.gz "$ROOT/usr/share/i18n/charmaps/"
    in_root localedef -i "${LOCALE%%.*}" -f UTF-8 "/usr/lib/locale/$LOCALE" >"$CACHE/locale.log" 2>&1 ||
        die "building the locale $LOCALE in the root failed; see $CACHE/locale.log"
    touch "$ROOT/$ROOT_LOCALE"
    say "built the locale $LOCALE in the root in $((SECONDS - started)) s"
}

# The environment of a Wine call inside the root, as NAME=value words.
wine_env_for() {
    echo "WINEPREFIX=$1 WINEARCH=$WINE_ARCH $(wine_settings_env) LC_ALL=${LC_ALL:-$LOCALE}"
}

# The finished prefix that every state folder starts from (wineboot takes a minute or more under emulation).
setup_prefix_template() {
    [ -e "$TEMPLATE/$PREFIX_READY" ] && return 0
    local started=$SECONDS xvfb pid display inside=/var/cache/launcher-prefix loader
    rm -rf -- "$TEMPLATE" "$ROOT$inside"
    mkdir -p "$ROOT$inside"
    xvfb=$(xvfb_start "$SCREEN" "$CACHE/xvfb-setup.log")
    pid=${xvfb% *}
    display=${xvfb#* }
    wine_settings_reg N "$WINE_ARCH" >"$ROOT/tmp/launcher-settings.reg"
    loader=$MACHINE_LOADER
    local rc=0
    ROOT_ENV="$(wine_env_for $inside) DISPLAY=$display" in_root /bin/bash -c '
        set -e
        loader=$1
        "$loader" wineboot -i
        "$loader" reg import "Z:\\tmp\\launcher-settings.reg"
        wineserver -w
    ' prefix "$loader" >"$CACHE/wineboot.log" 2>&1 || rc=$?
    stop_own_process "$pid" Xvfb
    rm -f "$ROOT/tmp/launcher-settings.reg"
    [ $rc -eq 0 ] || die "making the $MACHINE prefix failed; see $CACHE/wineboot.log"
    wine_settings_fonts "$ROOT/usr/share/wine/fonts" "$ROOT$inside" 2>>"$CACHE/wineboot.log"
    mv "$ROOT$inside" "$TEMPLATE"
    touch "$TEMPLATE/$PREFIX_SILENT" "$TEMPLATE/$PREFIX_READY"
    say "made the $MACHINE prefix in $((SECONDS - started)) s"
}

# A prefix made before the sound setting was part of the settings gets it in place, since making the
# prefix again takes minutes.
setup_prefix_sound() {
    [ -e "$TEMPLATE/$PREFIX_SILENT" ] && return 0
    local rc=0
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\n"Audio"=""\n' >"$ROOT/tmp/launcher-audio.reg"
    BIND_DIRS=$TEMPLATE ROOT_ENV="$(wine_env_for "$TEMPLATE")" in_root /bin/sh -c '
        set -e
        "$1" reg import "Z:\\tmp\\launcher-audio.reg"
        wineserver -w
    ' prefix "$MACHINE_LOADER" >"$CACHE/prefix-sound.log" 2>&1 9>&- || rc=$?
    rm -f "$ROOT/tmp/launcher-audio.reg"
    [ $rc -eq 0 ] || die "switching off the $MACHINE prefix's sound failed; see $CACHE/prefix-sound.log"
    touch "$TEMPLATE/$PREFIX_SILENT"
    say "switched off the $MACHINE prefix's sound"
}

check_root() {
    local version
    version=$(ROOT_ENV="WINEDEBUG=-all" in_root "$MACHINE_LOADER" --version 2>/dev/null) ||
        die "wine does not start in $ROOT"
    say "ready: $version in $ROOT ($(du -sh "$CACHE" 2>/dev/null | cut -f1) in $CACHE)"
}

# The machine's own root and prefix, under the machine's lock; the tools first, under theirs.
setup_locked() {
    setup_tools
    mkdir -p "$CACHE"
    setup_root
    setup_root_locale
    setup_prefix_template
    setup_prefix_sound
}

cmd_setup() {
    local started=$SECONDS
    setup_shared
    check_root
    say "set-up checked in $((SECONDS - started)) s; cache: $CACHE"
}

# ---------------------------------------------------------------------------------------------------------
# Runs. The state folder holds the prefix (<state-dir>/prefix), the Xvfb pid and display, a lock, and
# retries.log, which lists every program that needed its second run.

# The folders a run sees inside the root at their own paths: the repository and the state folder's parent
# (the build folder), where the programs, the CD folders and the screenshots are.
run_binds() {
    local repo build
    repo=$(cd "$(dirname "$0")/.." && pwd)
    build=$(dirname "$STATE")
    case "$build/" in "$repo"/*) echo "$repo" ;; *) echo "$repo $build" ;; esac
}

# Runs a command as a Wine client of the state folder's prefix. The LAUNCHER_* variables of the caller go
# in too (the e2e driver's time scale, for one).
in_prefix() {
    local extra
    extra=$(env | grep -E '^LAUNCHER_[A-Z0-9_]+=[^ ]*$' | tr '\n' ' ' || true)
    BIND_DIRS=$(run_binds) ROOT_ENV="$(wine_env_for "$STATE/prefix") DISPLAY=$(recorded_display) $extra" \
        in_root "$@"
}

recorded_display() {
    xvfb_recorded_display "$STATE"
}

# The fonts linked to the dialog fonts (wine-settings.sh), copied into the state folder's prefix from the
# host's packages and linked there.
link_prefix_fonts() {
    local reg="$STATE/prefix-fontlink.reg" rc=0
    wine_settings_linked_fonts "$STATE/prefix" 2> >(sed "s/^/$HARNESS: /" >&2) || return 0
    wine_settings_fontlink_reg "$WINE_ARCH" >"$reg"
    in_prefix /bin/sh -c '"$1" reg import "$2" && wineserver -w' sh "$MACHINE_LOADER" "Z:${reg//\//\\}" \
        >/dev/null 2>&1 9>&- || rc=$?
    rm -f "$reg"
    [ $rc -eq 0 ] || die "could not write the font links of $STATE/prefix"
    touch "$STATE/prefix/$PREFIX_LINKS"
    say "linked the Greek and Japanese fonts in $STATE/prefix"
}

kill_wineserver() {
    [ -d "$STATE/prefix" ] || return 0
    in_prefix /bin/sh -c 'wineserver -k; wineserver -w' >/dev/null 2>&1 9>&- || true
}

start_locked() {
    setup_shared
    if ! xvfb_alive "$STATE"; then
        kill_wineserver
        local xvfb
        xvfb=$(xvfb_start "$SCREEN" "$STATE/xvfb.log")
        xvfb_record "$STATE" "$xvfb"
        say "Xvfb on $(recorded_display) (pid ${xvfb% *})"
    fi
    if [ ! -e "$STATE/prefix/$PREFIX_READY" ] || [ ! -e "$STATE/prefix/$PREFIX_SILENT" ]; then
        kill_wineserver
        rm -rf -- "$STATE/prefix"
        cp -a "$TEMPLATE" "$STATE/prefix.new"
        mv "$STATE/prefix.new" "$STATE/prefix"
        say "copied the $MACHINE prefix to $STATE/prefix"
    fi
    if [ ! -e "$STATE/prefix/$PREFIX_LINKS" ]; then
        kill_wineserver
        link_prefix_fonts
    fi
    # One server for the whole session: a server starting for each program costs seconds under the
    # emulator, and a program started while the last one's server ends finds no desktop. It stays ten
    # minutes after its last program, so a session that never stops leaves nothing behind for long. (It
    # exits at once when the prefix's server already runs.)
    in_prefix wineserver -p600 >/dev/null 2>&1 9>&- || true
    # The prefix's services (services.exe, winedevice.exe, ...) live as long as that server and keep the
    # standard output of the program that started them: a test's output pipe would then stay open for the
    # server's ten minutes, and ctest would wait for them. A program of our own starts them here, on
    # /dev/null.
    in_prefix "$MACHINE_LOADER" cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&- || true
}

with_lock() {
    exec 9>"$STATE/lock"
    flock -w "$LOCK_WAIT_SECONDS" 9 || die "timed out waiting for the lock of $STATE"
    "$@"
    exec 9>&-
}

# The root and prefix, made or checked under the machine's lock.
setup_shared() {
    mkdir -p "$CACHE"
    (
        exec 8>"$CACHE/lock"
        flock -w $LOCK_WAIT_SECONDS 8 || die "timed out waiting for the lock of $CACHE"
        setup_locked
    ) 8>&- 9>&-
}

cmd_start() {
    local started=$SECONDS
    with_lock start_locked
    say "ready in $((SECONDS - started)) s: DISPLAY=$(recorded_display) WINEPREFIX=$STATE/prefix, root $ROOT"
}

cmd_stop() {
    with_lock stop_locked
    if [ -s "$STATE/retries.log" ]; then
        say "programs that needed a second run in this session:"
        sed 's/^/  /' "$STATE/retries.log"
    fi
}

stop_locked() {
    kill_wineserver
    xvfb_stop_recorded "$STATE"
}

cmd_run() {
    [ $# -ge 2 ] || usage
    local limit=$1 program=$2 child rc started attempt
    shift 2
    [[ "$limit" =~ ^[0-9]+$ ]] && [ "$limit" -gt 0 ] || die "timeout must be a positive number of seconds"
    [ -f "$program" ] || die "no such program: $program"
    program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
    with_lock start_locked

    # About 1 run in 100-250 goes wrong under the emulator with no output of the program (a window never
    # shown, or the program ending early). A failed program gets one more run, and the run says so.
    for attempt in 1 2; do
        started=$SECONDS
        timeout --kill-after=10 "$limit" bash "$0" __inside "$STATE" "$program" "$@" &
        child=$!
        trap 'kill -TERM "$child" 2>/dev/null || true; kill_wineserver; exit 143' TERM INT HUP
        rc=0
        wait "$child" || rc=$?
        trap - TERM INT HUP
        if { [ $rc -eq 124 ] || [ $rc -eq 137 ]; } && [ $((SECONDS - started)) -ge "$limit" ]; then
            echo "$HARNESS: $program did not end within $limit s; killed it and the prefix's processes" >&2
            kill_wineserver
            with_lock start_locked
            rc=124
        fi
        # 64: the program's filter guard refused its command line, which a second run would refuse again.
        { [ $rc -ne 0 ] && [ $rc -ne 64 ] && [ $attempt -eq 1 ]; } || break
        echo "$HARNESS: RETRY: $(basename "$program") $* ended with $rc after $((SECONDS - started)) s;" \
            "running it once more" >&2
        echo "$(date -u +%FT%TZ) $(basename "$program") $* (exit $rc)" >>"$STATE/retries.log"
    done
    [ $attempt -eq 1 ] || echo "$HARNESS: the second run ended with $rc" >&2
    exit $rc
}

root_harness_main() {
    [ "$(id -u)" -eq 0 ] || die "needs root (chroot, mounts and binfmt_misc); run it with sudo"
    local command=${1:-}
    [ -n "$command" ] || usage
    shift
    case "$command" in
    setup) [ $# -eq 0 ] || usage; cmd_setup ;;
    where) echo "$CACHE" ;;
    start | stop)
        [ $# -eq 1 ] || usage
        mkdir -p -- "$1"
        STATE=$(cd -- "$1" && pwd)
        "cmd_$command"
        ;;
    run)
        [ $# -ge 3 ] || usage
        mkdir -p -- "$1"
        STATE=$(cd -- "$1" && pwd)
        shift
        cmd_run "$@"
        ;;
    __inside)
        # One run of a program, in a process of its own so that the time limit can end it.
        STATE=$1
        shift
        in_prefix "$(loader_for "$1")" "$@"
        ;;
    *) usage ;;
    esac
}
