#!/bin/bash
# cdcheck.exe under Wine against the native cdcheck on the same CD folder: the check and the dry run
# must both end with status 0 and print the same lines, once the CD folder's own path is taken out (the
# Windows program names files with the drive letter and backslashes Wine gives the folder).
#
#   wine-smoke.sh HARNESS STATE-DIR NATIVE-CDCHECK CDCHECK-EXE CD-FOLDER
set -u
[ $# -eq 5 ] || { echo "usage: $0 HARNESS STATE-DIR NATIVE-CDCHECK CDCHECK-EXE CD-FOLDER" >&2; exit 2; }
harness=$1 state=$2 native=$3 exe=$4
cd_folder=$(cd -- "$5" && pwd) || exit 2
# Wine's drive Z: is the root of the Linux file system.
windows_folder="Z:${cd_folder//\//\\}"
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
failed=0

# Each line without the CD folder's path at its start; in the Windows program's lines the file it names
# (the text up to the next ":") has its backslashes turned into "/", and a "/" of its own is marked, as
# Windows paths have none; "the CD is drive D: (...)" without the folder; line ends without the "\r" of
# the Windows console.
normalise() {
    PREFIX=$1 WINDOWS=${2:-} awk '
        { sub(/\r$/, "") }
        index($0, ENVIRON["PREFIX"]) == 1 {
            rest = substr($0, length(ENVIRON["PREFIX"]) + 1)
            colon = index(rest, ":")
            file = colon ? substr(rest, 1, colon - 1) : rest
            if (ENVIRON["WINDOWS"] != "") {
                if (index(file, "/"))
                    file = file " (a \"/\" in a Windows path)"
                gsub(/\\/, "/", file)
            }
            $0 = "CD/" file (colon ? substr(rest, colon) : "")
        }
        { sub(/the CD is drive D: \(.*\)$/, "the CD is drive D: (CD)") }
        { print }'
}

# run NAME ARGS...: the native and the Windows program with the same arguments, the CD folder given
# as CD (each in its own form).
run() {
    local name=$1 rc
    shift
    "$native" "${@/#CD/$cd_folder}" >"$work/$name.native" 2>"$work/$name.native.err"
    rc=$?
    if [ $rc -ne 0 ]; then
        echo "FAIL $name: the native cdcheck ended with $rc"; cat "$work/$name.native.err"; failed=1
    fi
    bash "$harness" run "$state" 300 "$exe" "${@/#CD/$windows_folder}" >"$work/$name.wine" 2>"$work/$name.wine.err"
    rc=$?
    if [ $rc -ne 0 ]; then
        echo "FAIL $name: cdcheck.exe ended with $rc"; cat "$work/$name.wine.err"; failed=1
    fi
    if ! diff <(normalise "$cd_folder/" <"$work/$name.native") <(normalise "$windows_folder\\" windows <"$work/$name.wine") \
        >"$work/$name.diff"; then
        echo "FAIL $name: cdcheck.exe does not print what the native cdcheck prints (< native, > Windows):"
        cat "$work/$name.diff"; failed=1
    elif [ ! -s "$work/$name.native" ]; then
        echo "FAIL $name: nothing printed"; failed=1
    else
        echo "ok $name: $(wc -l <"$work/$name.native") lines alike"
    fi
}

run check CD
run plan --plan CD --model SP2400 --language 1033
run plan-german-custom --plan CD --model SP4800 --language 1031 --kind custom
exit $failed
