#!/usr/bin/env bash
# Checks that the MinGW sub-builds of a host build run only when their sources change: a build with nothing
# changed skips both, and a changed source file (touched) runs both again and relinks Install.exe in each.
#
#   scripts/check-subbuilds.sh [BUILD-FOLDER] [SOURCE-FILE]
#
# BUILD-FOLDER is a configured host build (default build); SOURCE-FILE a .cpp of Install.exe (default
# src/config/IniStore.cpp), whose time stamp the check sets to now. It builds three times; each build after
# the first costs a few seconds when the compiler cache has the objects.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source=${2:-src/config/IniStore.cpp}
[ -f "$build/CMakeCache.txt" ] || { echo "check-subbuilds: $build is not a configured build" >&2; exit 2; }
[ -f "$source" ] || { echo "check-subbuilds: no such source file: $source" >&2; exit 2; }
programs=("$build/win64/src/Install.exe" "$build/win32/src/Install.exe")
log=$(mktemp)
trap 'rm -f -- "$log"' EXIT
status=0

# The lines of a build's output that say a sub-build ran.
sub_builds_run() {
    cmake --build "$build" >"$log" 2>&1 || { cat "$log"; echo "check-subbuilds: the build failed" >&2; exit 1; }
    grep -o "Performing build step for 'windows_[a-z0-9_]*'" "$log" | sort || true
}

echo "check-subbuilds: bringing $build up to date"
sub_builds_run >/dev/null

ran=$(sub_builds_run)
if [ -n "$ran" ]; then
    echo "FAIL: with nothing changed, the build still ran:"; echo "$ran"; status=1
else
    echo "ok: with nothing changed, no sub-build ran"
fi

marker=$(mktemp)
trap 'rm -f -- "$log" "$marker"' EXIT
sleep 1
touch -- "$source"
ran=$(sub_builds_run)
for arch in x86_64 i686; do
    if grep -q "windows_$arch'" <<<"$ran"; then
        echo "ok: after a change to $source the $arch sub-build ran"
    else
        echo "FAIL: after a change to $source the $arch sub-build did not run"; status=1
    fi
done
for program in "${programs[@]}"; do
    if [ "$program" -nt "$marker" ]; then
        echo "ok: $program was linked again"
    else
        echo "FAIL: $program was not linked again"; status=1
    fi
done
exit $status
