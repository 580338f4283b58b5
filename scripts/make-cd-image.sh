#!/usr/bin/env bash
# Makes a CD image (ISO 9660 with Joliet names) of an assembled CD folder, with
# an autorun.inf that starts Install.exe and shows its icon.
#
#   make-cd-image.sh [--order=<file>] <cd-folder> <image.iso> [volume-label]
#
# The files that a start of the launcher reads lie first on the image and
# together, so that a drive reads them in one sweep without long seeks:
# Install.exe, Model.ini, install.ico, then the INI files, language
# libraries, cursors and pictures, folder by folder; documents, sounds and
# setups after them. With --order, the files named there (relative paths,
# one a line, as scripts/bench.sh disc writes the launcher's read order) come
# first, in that order.
#
# The folder is taken as it is (build/cd-i686 is the CD to burn: its
# Install.exe is the i686 build). Joliet keeps every name with its case and
# length, which is what Windows shows; Rock Ridge does the same for Linux.
set -euo pipefail

usage="usage: make-cd-image.sh [--order=<file>] <cd-folder> <image.iso> [volume-label]"
order=
case "${1:-}" in --order=*) order=${1#--order=}; shift ;; esac
cd_dir=${1:?$usage}
image=${2:?$usage}
label=${3:-SCANNER_CD}

[ -f "$cd_dir/Install.exe" ] || { echo "make-cd-image: $cd_dir has no Install.exe" >&2; exit 2; }
command -v genisoimage >/dev/null || { echo "make-cd-image: genisoimage is missing (scripts/bootstrap.sh installs it)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Windows reads autorun.inf from the root of the disc: start the launcher,
# and show the launcher's own icon for the drive.
printf '[autorun]\r\nopen=Install.exe\r\nicon=Install.exe,0\r\nlabel=%s\r\n' "$label" >"$work/autorun.inf"

# Sort weights: higher ones lie first; files of equal weight keep the order of the folder tree.
source_dir=$(cd "$cd_dir" && pwd)
{
    weight=100000
    printf '%s/Install.exe %d\n%s/Model.ini %d\n%s/install.ico %d\n' \
        "$source_dir" $((weight + 3)) "$source_dir" $((weight + 2)) "$source_dir" $((weight + 1))
    if [ -n "$order" ]; then
        while IFS= read -r file; do
            [ -n "$file" ] && printf '%s/%s %d\n' "$source_dir" "$file" $((weight--))
        done <"$order"
    fi
    for pattern in '*.ini' '*.INI' '*.Dll' '*.dll' '*.DLL' '*.cur' '*.CUR' '*.bmp' '*.BMP'; do
        printf '%s/%s 1\n' "$source_dir" "$pattern"
    done
} >"$work/sort"

mkdir -p "$(dirname "$image")"
genisoimage -quiet -J -joliet-long -R -input-charset utf-8 -V "$label" -o "$image" -sort "$work/sort" \
    -graft-points "/=$source_dir" "/autorun.inf=$work/autorun.inf"
echo "make-cd-image: $image"
