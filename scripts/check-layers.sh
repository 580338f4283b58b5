#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer.
#
#   check-layers.sh <src-dir>
#
# The layers, lowest first: platform, config, skin, startup, then menu and
# install (side by side: either may use the other's shared navigation), and
# last the program's entry (startup/main_win.cpp), which knows every layer.
# resources/ holds identifiers only and may be included from anywhere.
set -euo pipefail
src=${1:?usage: check-layers.sh <src-dir>}
cd "$src"

rank() {
    case "$1" in
    platform/*) echo 0 ;;
    config/*) echo 1 ;;
    skin/*) echo 2 ;;
    startup/main_win*) echo 5 ;;
    startup/*) echo 3 ;;
    menu/* | install/*) echo 4 ;;
    *) echo -1 ;;
    esac
}

bad=0
checked=0
while IFS= read -r file; do
    from=$(rank "$file")
    [ "$from" -ge 0 ] || continue
    while IFS= read -r header; do
        [ -f "$header" ] || continue
        to=$(rank "$header")
        checked=$((checked + 1))
        if [ "$to" -gt "$from" ]; then
            echo "$file includes $header, a header of a higher layer"
            bad=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find platform config skin startup menu install -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

echo "layers: $checked includes checked"
exit $bad
