#!/usr/bin/env bash
# Runs the screen previews on the sample CD and checks the result: a non-trivial PNG of every screen of
# both models in the four languages (the ScanPro 4800 offers no compact installation), compressed to a
# small part of their pixels, a contact sheet that shows each of them, and an empty list of texts that do
# not fit: the sample CD is the example authors copy from.
#
#   check-preview.sh <repository> <build-folder> <cd-folder> <out-folder>
set -euo pipefail
repo=${1:?}
build=${2:?}
cd_dir=${3:?}
out=${4:?}

LAUNCHER_BUILD_DIR=$build "$repo/scripts/preview.sh" "$cd_dir" "$out"

screens="model-dialog main-menu documents install-type standard custom compact completion not-found"
status=0
count=0
pixel_bytes=0
file_bytes=0
for model in SP2400 SP4800; do
    for language in ENGLISH GERMAN FRENCH RUSSIAN; do
        for screen in $screens; do
            [ "$model/$screen" = SP4800/compact ] && continue
            file=$model/$language/$screen.png
            path=$out/$file
            count=$((count + 1))
            if [ ! -f "$path" ]; then
                echo "missing: $file"; status=1; continue
            fi
            # PNG header: width and height, big-endian, at bytes 16 and 20.
            read -r width height < <(od -An -tu1 -j16 -N8 "$path" |
                awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
            # The file is deflated: a blank or single-colour picture shrinks to almost nothing (about a
            # thousandth of its pixel bytes), a painted screen stays above half a per cent.
            size=$(stat -c %s "$path")
            pixels=$(((width * 3 + 1) * height))
            pixel_bytes=$((pixel_bytes + pixels))
            file_bytes=$((file_bytes + size))
            if [ "$width" -lt 150 ] || [ "$height" -lt 80 ] || [ $((size * 200)) -lt "$pixels" ]; then
                echo "trivial: $file (${width}x$height, $size bytes for $pixels bytes of pixels)"; status=1
            fi
            if ! grep -qF "src=\"$file\"" "$out/index.html"; then
                echo "not on the contact sheet: $file"; status=1
            fi
        done
    done
done
[ -f "$out/cutoff.txt" ] || { echo "no cutoff.txt"; status=1; }
echo "checked $count screenshots: $file_bytes bytes for $pixel_bytes bytes of pixels"
# Uncompressed the sheet's pictures took their pixel bytes; they must stay under a tenth of that.
if [ $((file_bytes * 10)) -ge "$pixel_bytes" ]; then
    echo "the screenshots take $file_bytes bytes, not under a tenth of their $pixel_bytes bytes of pixels"
    status=1
fi
if [ -s "$out/cutoff.txt" ]; then
    echo "texts that do not fit:"
    sed 's/^/  /' "$out/cutoff.txt"
    status=1
fi
exit $status
