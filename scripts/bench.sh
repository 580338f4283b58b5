#!/usr/bin/env bash
# The launcher's benchmarks, on the sample CD under Wine (see "Benchmarks" in the README). They print figures
# and check nothing; run scripts/test.sh (or the build) first.
#
#   scripts/bench.sh [startup|cpu|all] [--runs=N]
#
# startup  from process start to the main menu painted, against a bare dialog program, alternating, medians
#          of N runs (default 9): once with a user language the CD offers (en_US, 1033) and once with one it
#          does not (es_ES, 3082), which makes the launcher search the model table for another sub-language
# cpu      the launcher's own processor time while the Acrobat Reader setup stand-in runs for 10 s
set -euo pipefail
cd "$(dirname "$0")/.."

what=all
runs=9
for argument in "$@"; do
    case "$argument" in
    startup | cpu | all) what=$argument ;;
    --runs=*) runs=${argument#--runs=} ;;
    *)
        echo "usage: $0 [startup|cpu|all] [--runs=N]" >&2
        exit 2
        ;;
    esac
done

bench=build/win64/tests/bench/launcher_bench.exe
cd_dir=$PWD/build/cd
for needed in "$bench" build/win64/tests/bench/bare_dialog.exe "$cd_dir/Install.exe"; do
    if [ ! -e "$needed" ]; then
        echo "bench: $needed is missing; build first (scripts/test.sh, or cmake --build build)" >&2
        exit 2
    fi
done

# A Wine prefix and display of their own, so that a test run elsewhere in the build does not share them.
state=build/bench-wine
scripts/wine-harness.sh start "$state" >/dev/null
trap 'scripts/wine-harness.sh stop "$state"' EXIT

# Leaves out two kinds of harmless lines from stderr: bash's warning about a locale that this machine lacks
# (Wine only reads the name) and ALSA's complaints about a machine without a sound card (button sounds).
quiet() {
    "$@" 2> >(grep -v -e '^bash: warning: setlocale' -e '^ALSA lib' >&2)
}

echo "bench: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(wine --version 2>/dev/null)"
if [ "$what" = startup ] || [ "$what" = all ]; then
    for locale in en_US.UTF-8 es_ES.UTF-8; do
        LC_ALL=$locale quiet scripts/wine-harness.sh run "$state" 900 "$bench" startup --cd="$cd_dir" --runs="$runs"
    done
fi
if [ "$what" = cpu ] || [ "$what" = all ]; then
    quiet scripts/wine-harness.sh run "$state" 300 "$bench" cpu --cd="$cd_dir" --delay=10000
fi
