#!/usr/bin/env bash
# Runs the commands of docs/authoring.md's "Make your first CD" as they stand there (the ```bash blocks
# of that chapter, in order; all but the previews, which need Wine), in the repository's folder, and
# checks what they should have made: a clean check of the CD folder, a Spanish library with the
# translation's texts, and a signed image of the branded launcher.
#
#   check-walkthrough.sh <repository> <build>
set -uo pipefail
repo=${1:?}
build=${2:?}

# The chapter's commands name build/: run them where that is this build.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$repo/docs" "$work/docs"
ln -s "$repo/scripts" "$work/scripts"
ln -s "$build" "$work/build"

awk '/^## Make your first CD/ { in_chapter = 1; next }
     in_chapter && /^## / { exit }
     in_chapter && /^```bash$/ { in_block = 1; next }
     in_block && /^```$/ { in_block = 0; print ""; next }
     in_block { print }' "$repo/docs/authoring.md" | grep -v 'scripts/preview.sh' >"$work/walkthrough.sh"
[ -s "$work/walkthrough.sh" ] || { echo "no commands found in the chapter"; exit 1; }

cd "$work"
LAUNCHER_BUILD_DIR=$build bash -o pipefail "$work/walkthrough.sh" >"$work/output.txt" 2>&1
echo "--- the chapter's commands and what they printed:"
cat "$work/output.txt"
echo "---"

status=0
fail() {
    echo "FAIL: $*"
    status=1
}
cd=$build/fs900/cd
"$build/tools/cdcheck/cdcheck" "$cd" >"$work/check.txt" 2>&1 || fail "cdcheck finds errors in the finished folder"
grep -q ': warning:' "$work/check.txt" && fail "cdcheck warns of the finished folder: $(grep ': warning:' "$work/check.txt")"
"$build/tools/cdres/cdres" export "$cd/FS900/SPANISH/Language.Dll" "$work/spanish.txt" 2>/dev/null ||
    fail "the Spanish library cannot be read"
grep -q 'LANGUAGE=1034' "$work/spanish.txt" || fail "the Spanish library is not in language 1034"
grep -q 'Señale una aplicación' "$work/spanish.txt" || fail "the Spanish library lacks the translation's texts"
[ -f "$build/fs900/fs900.iso" ] || fail "no image"
if [ -f "$build/fs900/fs900.iso" ]; then
    isoinfo -J -x /Install.exe -i "$build/fs900/fs900.iso" >"$work/Install.exe"
    osslsigncode verify -in "$work/Install.exe" -CAfile "$build/fs900/keys/cert.pem" >/dev/null 2>&1 ||
        fail "the image's launcher is not signed with the chapter's certificate"
    "$build/tools/cdres/cdres" version "$work/Install.exe" | grep -qx 'CompanyName: Fotona Imaging' ||
        fail "the image's launcher is not branded"
    isoinfo -J -f -i "$build/fs900/fs900.iso" | grep -qi 'key.pem\|password' && fail "key material on the image"
fi
[ $status -eq 0 ] && echo "the walk-through makes a clean, branded and signed FS-900 CD"
exit $status
