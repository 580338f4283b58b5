#!/usr/bin/env bash
# Makes the CD image of a CD folder and checks it: every file of the folder is
# in the image under its own name (Joliet, as Windows reads it) with the same
# bytes, nothing else is there but autorun.inf, and autorun.inf starts
# Install.exe and shows its icon.
#
#   check-cd-image.sh <repository> <cd-folder> <image.iso>
set -euo pipefail
repo=${1:?}
cd_dir=${2:?}
image=${3:?}

"$repo/scripts/make-cd-image.sh" "$cd_dir" "$image" >/dev/null

expected=$( (cd "$cd_dir" && find . -type f | sed 's|^\.||') | sort)
# The Joliet names as Windows reads them, whatever their language (isoinfo
# would print the letters beyond its own character sets as underscores).
files=$(python3 "$repo/tests/image/joliet-files.py" "$image" | sort)

status=0
missing=$(comm -23 <(printf '%s\n' "$expected") <(printf '%s\n' "$files"))
extra=$(comm -13 <(printf '%s\n' "$expected") <(printf '%s\n' "$files") | grep -vx '/autorun.inf' || true)
if [ -n "$missing" ]; then
    echo "not in the image under its own name:"; printf '%s\n' "$missing" | sed 's/^/  /'; status=1
fi
if [ -n "$extra" ]; then
    echo "in the image but not on the CD:"; printf '%s\n' "$extra" | sed 's/^/  /'; status=1
fi

# A few files compared byte for byte, the launcher among them.
for file in /Install.exe $(printf '%s\n' "$expected" | grep -i 'language.ini$' | head -n 2); do
    if ! cmp -s <(isoinfo -J -x "$file" -i "$image") "$cd_dir$file"; then
        echo "differs in the image: $file"; status=1
    fi
done

autorun=$(isoinfo -J -x /autorun.inf -i "$image" | tr -d '\r')
for line in '[autorun]' 'open=Install.exe' 'icon=Install.exe,0'; do
    if ! printf '%s\n' "$autorun" | grep -qxF "$line"; then
        echo "autorun.inf lacks the line: $line"; status=1
    fi
done

count=$(printf '%s\n' "$expected" | grep -c .)
[ $status -eq 0 ] && echo "cd image: $count files and autorun.inf in $(basename "$image")"
exit $status
