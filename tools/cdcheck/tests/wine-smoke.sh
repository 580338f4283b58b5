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

# The CD with a language of each code page the check converts from (copies of the German folder), whose
# documents button has a caption in that code page; the dry run in each language must print the same
# UTF-8 from both programs (iconv against MultiByteToWideChar), with the same escapes.
code_pages=$work/code-pages
cp -r -- "$cd_folder" "$code_pages"
python3 - "$code_pages/SP4800" <<'PYTHON' || { echo "FAIL code-pages: the CD could not be made"; failed=1; }
import shutil, sys
model = sys.argv[1]
rows = [("1031", "GERMAN", b"Handb\xfccher " + bytes(range(0x80, 0xA0))),
        ("1029", "CZECH", "P\u0159\u00edru\u010dka".encode("cp1250")),
        ("1058", "UKRAINIAN", "\u041f\u043e\u0441\u0456\u0431\u043d\u0438\u043a".encode("cp1251")),
        ("1032", "GREEK", "\u0395\u03b3\u03c7\u03b5\u03b9\u03c1\u03af\u03b4\u03b9\u03bf ".encode("cp1253") + b"\xaa"),
        ("1041", "JAPANESE", "\u8aac\u660e\u66f8".encode("cp932")),
        ("2052", "CHINESE_PRC", "\u7528\u6237\u624b\u518c".encode("gbk")),
        ("1042", "KOREAN", "\uc124\uba85\uc11c".encode("cp949")),
        ("1028", "CHINESE_TW", "\u4f7f\u7528\u624b\u518a".encode("cp950"))]
languages = b""
for code, folder, text in rows[1:]:
    shutil.copytree(model + "/GERMAN", model + "/" + folder)
    languages += f"{code}={folder},{code}\r\n".encode()
for code, folder, text in rows:
    path = model + "/" + folder + "/Language.ini"
    data = open(path, "rb").read()
    assert b"DOCUMENTS=$1,Handb\xfccher und FAQ" in data
    open(path, "wb").write(data.replace(b"DOCUMENTS=$1,Handb\xfccher und FAQ", b"DOCUMENTS=$1," + text))
path = model + "/AP.INI"
data = open(path, "rb").read()
open(path, "wb").write(data.replace(b"1036=FRENCH,1036\r\n", b"1036=FRENCH,1036\r\n" + languages))
PYTHON
cd_folder=$code_pages
windows_folder="Z:${cd_folder//\//\\}"
for code in 1031 1029 1058 1032 1041 2052 1042 1028; do
    run "plan-code-page-$code" --plan CD --model SP4800 --language "$code"
done
exit $failed
