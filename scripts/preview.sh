#!/usr/bin/env bash
# Screen previews of a CD for its author: every screen of every model and language rendered to PNG by
# Install.exe under Wine, a contact sheet that shows them side by side per language, and the texts that do
# not fit their controls.
#
#   scripts/preview.sh CD-FOLDER [OUT-FOLDER]
#
# OUT-FOLDER (default build/preview) gets <model>/<language>/<screen>.png, index.html and cutoff.txt.
# The tool works on a copy of the CD folder and leaves the folder as it is; the copy runs the build's
# x86_64 Install.exe, whatever the folder holds (the i686 one a disc carries, or none), since the previews
# run under Wine's 64-bit loader as the tests do. It runs in a Wine prefix and display of its own
# (scripts/wine-harness.sh, state folder build/preview-wine), made on the first run, and stops them
# afterwards when it started them. LAUNCHER_BUILD_DIR names another build folder, LAUNCHER_WINE_STATE
# another state folder (for instance that of a test run).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${LAUNCHER_BUILD_DIR:-$repo/build}
tool=$build/win64/tools/preview/preview.exe
program=$build/win64/src/Install.exe
state=${LAUNCHER_WINE_STATE:-$build/preview-wine}

[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 CD-FOLDER [OUT-FOLDER]" >&2; exit 2; }
[ -f "$1/Model.ini" ] || { echo "preview: $1 has no Model.ini" >&2; exit 2; }
for file in "$tool" "$program"; do
    [ -f "$file" ] || { echo "preview: $file is missing; build first (cmake --build build)" >&2; exit 2; }
done
cd_dir=$(cd -- "$1" && pwd)
mkdir -p -- "${2:-$build/preview}"
out=$(cd -- "${2:-$build/preview}" && pwd)

# Only what an earlier run of the tool wrote there is removed.
rm -f -- "$out/index.html" "$out/cutoff.txt" "$out/preview-results.txt"
find "$out" -mindepth 3 -maxdepth 3 -name '*.png' -delete
find "$out" -mindepth 1 -maxdepth 2 -type d -empty -delete

# The harness is left running when someone else (a test run) started it.
pid=$(cat "$state/xvfb.pid" 2>/dev/null || true)
if [ -z "$pid" ] || [ "$(cat "/proc/$pid/comm" 2>/dev/null)" != Xvfb ]; then
    trap '"$repo/scripts/wine-harness.sh" stop "$state"' EXIT
fi
harness() {
    "$repo/scripts/wine-harness.sh" run "$state" "$@"
}

# One run per language, with that language as the user language: the model dialog and the not-found
# message come in the user's language.
languages=$(harness 120 "$tool" --cd="$cd_dir" --languages | tr -d '\r' | grep '^language ' || true)
[ -n "$languages" ] || { echo "preview: the CD names no language" >&2; exit 1; }
# Wine takes the user language from the locale's name alone; where the machine lacks that locale, the
# shell's complaint about it says nothing of the previews.
while read -r _ code locale; do
    env LC_ALL="$locale" "$repo/scripts/wine-harness.sh" run "$state" "${LAUNCHER_PREVIEW_TIMEOUT:-600}" "$tool" \
        --cd="$cd_dir" --out="$out" --language="$code" --program="$program" \
        2> >(grep -v 'setlocale: LC_ALL: cannot change locale' >&2)
done <<<"$languages"
harness 120 "$tool" --cd="$cd_dir" --out="$out" --sheet
echo "Contact sheet: $out/index.html"
