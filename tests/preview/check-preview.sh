#!/usr/bin/env bash
# Runs the screen previews on the sample CD and checks the result: a non-trivial PNG of every screen of
# both models in the three languages (the ScanPro 4800 offers no compact installation), a contact sheet
# that shows each of them, and the list of texts that do not fit, which is printed, not judged.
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
for model in SP2400 SP4800; do
    for language in ENGLISH GERMAN FRENCH; do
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
            # The driver writes its pixels uncompressed: a blank or single-colour picture shrinks to almost
            # nothing, a painted screen stays above one per cent.
            size=$(stat -c %s "$path")
            packed=$(gzip -c "$path" | wc -c)
            if [ "$width" -lt 150 ] || [ "$height" -lt 80 ] || [ $((packed * 100)) -lt "$size" ]; then
                echo "trivial: $file (${width}x$height, $packed of $size bytes packed)"; status=1
            fi
            if ! grep -qF "src=\"$file\"" "$out/index.html"; then
                echo "not on the contact sheet: $file"; status=1
            fi
        done
    done
done
[ -f "$out/cutoff.txt" ] || { echo "no cutoff.txt"; status=1; }
echo "checked $count screenshots"
if [ -s "$out/cutoff.txt" ]; then
    echo "texts that do not fit (reported, not failed):"
    sed 's/^/  /' "$out/cutoff.txt"
fi
exit $status
