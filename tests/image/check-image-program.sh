#!/usr/bin/env bash
# The i686 tier runs the CD folder's Install.exe: checks that it is byte for byte the Install.exe of the
# CD image made from that folder, and the stripped program of the i686 build.
#
#   check-image-program.sh <repository> <cd-folder> <stripped Install.exe>
set -euo pipefail
repo=${1:?}
cd_dir=${2:?}
built=${3:?}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$repo/scripts/make-cd-image.sh" "$cd_dir" "$work/cd.iso" >/dev/null
isoinfo -J -x /Install.exe -i "$work/cd.iso" >"$work/Install.exe"

status=0
for file in "$cd_dir/Install.exe" "$built"; do
    if ! cmp "$work/Install.exe" "$file"; then
        echo "not the image's Install.exe: $file"
        status=1
    fi
done
[ $status -eq 0 ] && echo "the image's Install.exe: $(stat -c %s "$work/Install.exe") bytes, sha256 $(sha256sum <"$work/Install.exe" | cut -c1-16)"
exit $status
