#!/usr/bin/env bash
# Makes a CD image (ISO 9660 with Joliet names) of an assembled CD folder, with
# an autorun.inf that starts Install.exe and shows its icon.
#
#   make-cd-image.sh [--order=<file>] <cd-folder> <image.iso> [volume-label]
#
# The files that a start of the launcher reads lie first on the image,
# together and in the order they are read, so that a drive reads them in one
# sweep without long seeks (see startup_names below); documents, sounds and
# setups lie after them. With --order, the files named there (relative
# paths, one a line, as scripts/bench.sh disc writes the launcher's read
# order) come first, in that order.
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

# Sort weights: higher ones lie first, the rest (weight 0) after them. The
# start-up reads Install.exe, Model.ini, each model's AP.INI and Language.ini,
# then in the chosen model's folders its language library, icon, cursor and
# what the main menu's first paint shows: the buttons' normal pictures, the
# language picture and the background. Once the menu is painted it reads the
# buttons' pressed, hover and check pictures, button by button; they lie right
# after. Each model's files lie together in that order, each name in every
# language folder that has it before the next name, so that the pictures of a
# language and those it takes from the default language's folder lie in one
# sweep. Names are matched whatever their case.
source_dir=$(cd "$cd_dir" && pwd)
startup_names=(language.dll install.ico hand.cur exitlogo_0.bmp installsw_0.bmp 'installacrobat_[03].bmp'
    browsecd_0.bmp viewdoc_0.bmp languages.bmp background.bmp
    'exitlogo_[12].bmp' mustinstall.bmp standardinstall.bmp customfalse.bmp 'installsw_[12].bmp'
    'installacrobat_[12].bmp' 'browsecd_[12].bmp' 'viewdoc_[12].bmp')
startup_key() { # prints the sort key of a start-up file, nothing for another file
    local relative=$1 name model index
    name=${relative##*/}
    name=${name,,}
    model=.
    [[ $relative == */* ]] && model=${relative%%/*}
    case "$name" in
    install.exe) echo "0 0" ;;
    model.ini) echo "0 1" ;;
    ap.ini | language.ini) echo "1 $relative" ;;
    *)
        for index in "${!startup_names[@]}"; do
            # shellcheck disable=SC2053
            if [[ $name == ${startup_names[$index]} ]]; then
                printf '2 %s %02d %s\n' "$model" "$index" "$relative"
                return
            fi
        done
        ;;
    esac
}
# A file named in the order file takes its weight from there alone (genisoimage
# would take the last weight given for a file).
declare -A ordered=()
{
    weight=200000
    if [ -n "$order" ]; then
        while IFS= read -r file; do
            if [ -n "$file" ]; then
                printf '%s/%s %d\n' "$source_dir" "$file" $((weight--))
                ordered[$file]=1
            fi
        done <"$order"
    fi
    weight=100000
    (cd "$source_dir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) | while IFS= read -r relative; do
        [ -z "${ordered[$relative]:-}" ] || continue
        key=$(startup_key "$relative")
        if [ -n "$key" ]; then printf '%s\t%s\n' "$key" "$relative"; fi
    done | LC_ALL=C sort -s -t $'\t' -k1,1 | while IFS=$'\t' read -r _ relative; do
        printf '%s/%s %d\n' "$source_dir" "$relative" $((weight--))
    done
} >"$work/sort"

mkdir -p "$(dirname "$image")"
genisoimage -quiet -J -joliet-long -R -input-charset utf-8 -V "$label" -o "$image" -sort "$work/sort" \
    -graft-points "/=$source_dir" "/autorun.inf=$work/autorun.inf"
echo "make-cd-image: $image"
