#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer.
#
#   check-layers.sh <src-dir>
#
# The layers, lowest first: platform, config, skin, startup, screens (what
# every screen's window half shares: navigation, texts on windows, commands),
# install, menu (which opens the install screens), and last the program's
# entry (startup/main_win.cpp), which knows every layer.
# resources/ holds identifiers only and may be included from anywhere.
set -euo pipefail
src=${1:?usage: check-layers.sh <src-dir>}
cd "$src"

rank() {
    case "$1" in
    platform/*) echo 0 ;;
    config/*) echo 1 ;;
    skin/*) echo 2 ;;
    startup/main_win*) echo 7 ;;
    startup/*) echo 3 ;;
    screens/*) echo 4 ;;
    install/*) echo 5 ;;
    menu/*) echo 6 ;;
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
done < <(find platform config skin startup screens install menu -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

echo "layers: $checked includes checked"
exit $bad
