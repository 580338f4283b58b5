#!/usr/bin/env bash
# The launcher's benchmarks, on the sample CD under Wine (see "Benchmarks" in the README). They print figures
# and check nothing; run scripts/test.sh (or the build) first.
#
#   scripts/bench.sh [startup|cpu|disc|all] [--runs=N] [--rate=MB/s] [--seek-ms=MS]
#
# startup  from process start to the main menu painted, against a bare dialog program and against the floor
#          (the menu's template unskinned), alternating, medians of N runs (default 9): once with a user
#          language the CD offers (en_US, 1033) and once with one it does not (es_ES, 3082), which makes the
#          launcher search the model table for another sub-language
# cpu      the launcher's own processor time while the Acrobat Reader setup stand-in runs for 10 s
# disc     every CD file read until the main menu is painted (a system call trace of the Wine processes),
#          priced on a drive model (--rate, default 1.5 MB/s; --seek-ms, default 100): for the CD folder and
#          for the ISO images that make-cd-image.sh makes of the CD to burn, with and without the read order
set -euo pipefail
cd "$(dirname "$0")/.."

what=all
runs=9
drive=()
for argument in "$@"; do
    case "$argument" in
    startup | cpu | disc | all) what=$argument ;;
    --runs=*) runs=${argument#--runs=} ;;
    --rate=* | --seek-ms=*) drive+=("$argument") ;;
    *)
        echo "usage: $0 [startup|cpu|disc|all] [--runs=N] [--rate=MB/s] [--seek-ms=MS]" >&2
        exit 2
        ;;
    esac
done

bench=build/win64/tests/bench/launcher_bench.exe
cd_dir=$PWD/build/cd
for needed in "$bench" build/win64/tests/bench/bare_dialog.exe build/win64/tests/bench/floor_dialog.exe "$cd_dir/Install.exe"; do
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
        quiet env LC_ALL=$locale scripts/wine-harness.sh run "$state" 900 "$bench" startup --cd="$cd_dir" --runs="$runs"
    done
fi
if [ "$what" = cpu ] || [ "$what" = all ]; then
    quiet scripts/wine-harness.sh run "$state" 300 "$bench" cpu --cd="$cd_dir" --delay=10000
fi
if [ "$what" = disc ] || [ "$what" = all ]; then
    discmodel=build/tools/discmodel/discmodel
    burn_dir=$PWD/build/cd-i686
    [ -d "$burn_dir" ] || burn_dir=$cd_dir
    for needed in "$discmodel" strace isoinfo; do
        command -v "$needed" >/dev/null || { echo "bench: $needed is missing" >&2; exit 2; }
    done
    work=build/bench-disc
    rm -rf "$work" && mkdir -p "$work"
    # The program's own time to the main menu, warm, without the trace: the median of 5 starts.
    quiet env LC_ALL=en_US.UTF-8 scripts/wine-harness.sh run "$state" 300 "$bench" disc --cd="$cd_dir" --runs=5 \
        >"$work/warm.txt"
    program_ms=$(sed -n 's/^disc: median of [0-9]*: \([0-9.]*\) ms/\1/p' "$work/warm.txt")
    # One start under the trace: every read, pread and mapping of a file, with the file's path (-y).
    WINE_HARNESS_WRAPPER="strace -f -y -ttt -s 0 -e trace=read,pread64,mmap,close,lseek -o $PWD/$work/trace.txt" \
        quiet env LC_ALL=en_US.UTF-8 scripts/wine-harness.sh run "$state" 300 "$bench" disc --cd="$cd_dir" --runs=1 \
        >"$work/traced.txt"
    # The copy's Windows path as the trace names it: drive C: is the prefix's drive_c, Z: the root.
    windows=$(sed -n 's/^disc: cd //p' "$work/traced.txt" | tr -d '\r')
    folder=${windows:2}
    folder=${folder//\\//}
    case "$windows" in
    [Zz]:*) ;;
    [Cc]:*) folder=$(realpath "$state/prefix/drive_c")$folder ;;
    *) echo "bench: cannot place the CD copy $windows" >&2; exit 1 ;;
    esac
    read -r from to < <(sed -n 's/^disc: run 1: from \([0-9.]*\) to \([0-9.]*\),.*/\1 \2/p' "$work/traced.txt")
    # The menu reads its buttons' pressed, hover and check pictures only once it is painted (timer messages
    # come when nothing waits to be painted), the exit button's pressed picture first; under the trace the
    # driver sees the paint some ticks late, so the model stops at that picture's first read.
    model=("$discmodel" --trace="$work/trace.txt" --folder="$folder" --from="$from" --to="$to" --cd="$burn_dir"
        --program-ms="$program_ms" --painted-before=SP2400/ENGLISH/ExitLogo_1.bmp "${drive[@]}")
    echo "disc: the program to its main menu, warm, median of 5 starts: $program_ms ms; the files below are of $burn_dir"
    "${model[@]}" --order="$work/read-order.txt"
    scripts/make-cd-image.sh "$burn_dir" "$work/cd.iso" >/dev/null
    isoinfo -R -l -i "$work/cd.iso" >"$work/cd.listing"
    "${model[@]}" --listing="$work/cd.listing"
    scripts/make-cd-image.sh --order="$work/read-order.txt" "$burn_dir" "$work/cd-ordered.iso" >/dev/null
    isoinfo -R -l -i "$work/cd-ordered.iso" >"$work/cd-ordered.listing"
    "${model[@]}" --listing="$work/cd-ordered.listing"
fi
