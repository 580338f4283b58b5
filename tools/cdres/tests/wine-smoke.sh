#!/bin/bash
# cdres.exe under Wine against the native cdres: a language library's texts exported with Windows paths,
# a library built from them and a program branded must come out byte for byte as the native tool makes
# them (the texts file but for its first line, which names the library as each was given it).
#
#   wine-smoke.sh HARNESS STATE-DIR NATIVE-CDRES CDRES-EXE CD-FOLDER
set -u
[ $# -eq 5 ] || { echo "usage: $0 HARNESS STATE-DIR NATIVE-CDRES CDRES-EXE CD-FOLDER" >&2; exit 2; }
harness=$1 state=$2 native=$3 exe=$4
cd_folder=$(cd -- "$5" && pwd) || exit 2
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
windows() { # Wine's drive Z: is the root of the Linux file system
    local path=$1
    echo "Z:${path//\//\\}"
}
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
library=$cd_folder/SP2400/GERMAN/Language.Dll
printf '[BRAND]\r\nCOMPANY=Fotona Imaging\r\nPRODUCT=FS-900 Scanner Setup\r\nDESCRIPTION=FS-900 CD\r\nVERSION=2.1\r\n' \
    >"$work/brand.ini"

"$native" export "$library" "$work/native.txt" --code-page 1252 2>/dev/null || fail "native export"
bash "$harness" run "$state" 120 "$exe" export "$(windows "$library")" "$(windows "$work/wine.txt")" \
    --code-page 1252 >"$work/export.log" 2>&1 || { cat "$work/export.log"; fail "cdres.exe export"; }
cmp -s <(tail -n +2 "$work/native.txt") <(tail -n +2 "$work/wine.txt") ||
    fail "the texts differ: $(diff <(tail -n +2 "$work/native.txt") <(tail -n +2 "$work/wine.txt") | head -5)"

"$native" build "$library" "$work/native.txt" "$work/native.dll" 2>/dev/null || fail "native build"
bash "$harness" run "$state" 120 "$exe" build "$(windows "$library")" "$(windows "$work/wine.txt")" \
    "$(windows "$work/wine.dll")" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "cdres.exe build"; }
cmp -s "$work/native.dll" "$work/wine.dll" || fail "the libraries differ"

"$native" brand "$cd_folder/Install.exe" "$work/brand.ini" "$work/native.exe" || fail "native brand"
bash "$harness" run "$state" 120 "$exe" brand "$(windows "$cd_folder/Install.exe")" "$(windows "$work/brand.ini")" \
    "$(windows "$work/wine.exe")" >"$work/brand.log" 2>&1 || { cat "$work/brand.log"; fail "cdres.exe brand"; }
cmp -s "$work/native.exe" "$work/wine.exe" || fail "the branded programs differ"

[ $failed -eq 0 ] && echo "cdres.exe exports, builds and brands as the native cdres does"
exit $failed
