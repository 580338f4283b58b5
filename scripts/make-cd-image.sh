#!/usr/bin/env bash
# Makes a CD image (ISO 9660 with Joliet names) of an assembled CD folder, with
# an autorun.inf that starts Install.exe and shows its icon.
#
#   make-cd-image.sh <cd-folder> <image.iso> [volume-label]
#
# The folder is taken as it is (build/cd-i686 is the CD to burn: its
# Install.exe is the i686 build). Joliet keeps every name with its case and
# length, which is what Windows shows; Rock Ridge does the same for Linux.
set -euo pipefail

cd_dir=${1:?usage: make-cd-image.sh <cd-folder> <image.iso> [volume-label]}
image=${2:?usage: make-cd-image.sh <cd-folder> <image.iso> [volume-label]}
label=${3:-SCANNER_CD}

[ -f "$cd_dir/Install.exe" ] || { echo "make-cd-image: $cd_dir has no Install.exe" >&2; exit 2; }
command -v genisoimage >/dev/null || { echo "make-cd-image: genisoimage is missing (scripts/bootstrap.sh installs it)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Windows reads autorun.inf from the root of the disc: start the launcher,
# and show the launcher's own icon for the drive.
printf '[autorun]\r\nopen=Install.exe\r\nicon=Install.exe,0\r\nlabel=%s\r\n' "$label" >"$work/autorun.inf"

mkdir -p "$(dirname "$image")"
genisoimage -quiet -J -joliet-long -R -input-charset utf-8 -V "$label" -o "$image" \
    -graft-points "/=$cd_dir" "/autorun.inf=$work/autorun.inf"
echo "make-cd-image: $image"
