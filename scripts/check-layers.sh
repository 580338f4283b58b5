#!/usr/bin/env bash
# Fails when the layers of the sources do not point one way: a file that
# includes a header of a higher layer, a file that declares a class of a
# higher layer ahead ("class IButton;"), or a file that defines a member of a
# class whose definition lies in a file of another layer (a class lives in
# one layer).
#
#   check-layers.sh <src-dir>
#
# The layers, lowest first: platform, config, skin, startup, screens (what
# every screen's window half shares: navigation, texts on windows, commands,
# the open screens), install, menu (which opens the install screens), and last
# the program's entry (startup/main_win.cpp), which knows every layer.
# resources/ holds identifiers only and may be included from anywhere.
set -euo pipefail
src=${1:?usage: check-layers.sh <src-dir>}
cd "$src"

mapfile -t files < <(find platform config skin startup screens install menu -type f \( -name '*.h' -o -name '*.cpp' \) \
    2>/dev/null | sort)
[ "${#files[@]}" -gt 0 ] || { echo "layers: no sources under $src"; exit 1; }

# Two passes over the files: the first finds where each class is defined (the
# lowest layer, should two layers define one name), the second checks every
# include, forward declaration and member defined outside its class.
awk '
function rank(path) {
    if (path ~ /^platform\//) return 0
    if (path ~ /^config\//) return 1
    if (path ~ /^skin\//) return 2
    if (path ~ /^startup\/main_win/) return 7
    if (path ~ /^startup\//) return 3
    if (path ~ /^screens\//) return 4
    if (path ~ /^install\//) return 5
    if (path ~ /^menu\//) return 6
    return -1
}
FNR == 1 { own = rank(FILENAME) }

# A class definition: "class Name" or "struct Name" followed by a base list,
# a brace or the end of the line, with no semicolon on the line unless a
# brace comes first ("enum class" is no class, "class Name;" a declaration).
pass == 1 && match($0, /^[ \t]*(template[ \t]*<[^>]*>[ \t]*)?(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*/) {
    head = substr($0, RSTART, RLENGTH)
    rest = substr($0, RSTART + RLENGTH)
    if (rest !~ /^[ \t]*(final[ \t]*)?(:|\{|$)/ || (rest !~ /\{/ && rest ~ /;/))
        next
    count = split(head, word, /[ \t]+/)
    name = word[count]
    if (!(name in layer) || own < layer[name]) {
        layer[name] = own
        home[name] = FILENAME
    }
    next
}

pass == 2 && match($0, /^[ \t]*#[ \t]*include[ \t]*"[^"]*"/) {
    header = substr($0, RSTART, RLENGTH)
    sub(/^[^"]*"/, "", header)
    sub(/"$/, "", header)
    if ((getline probe < header) >= 0) {
        close(header)
        ++includes
        if (rank(header) > own) {
            printf "%s includes %s, a header of a higher layer\n", FILENAME, header
            bad = 1
        }
    }
    next
}

pass == 2 && match($0, /^[ \t]*(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*;/) {
    name = substr($0, RSTART, RLENGTH)
    sub(/^[ \t]*(class|struct)[ \t]+/, "", name)
    sub(/[ \t]*;$/, "", name)
    if ((name in layer) && layer[name] > own) {
        printf "%s declares class %s ahead, a class of a higher layer (%s)\n", FILENAME, name, home[name]
        bad = 1
    }
    next
}

# A member defined outside its class: a line that starts a definition (no
# indentation, no closing semicolon) whose name before the first parenthesis
# is Class::member.
pass == 2 && /^[A-Za-z_]/ && !/;[ \t]*$/ {
    head = $0
    sub(/\(.*/, "", head)
    if (match(head, /[A-Za-z_][A-Za-z0-9_]*::(~?[A-Za-z_][A-Za-z0-9_]*|operator.*)[ \t]*$/)) {
        member = substr(head, RSTART, RLENGTH)
        sub(/[ \t]*$/, "", member)
        name = member
        sub(/::.*/, "", name)
        if ((name in layer) && layer[name] != own && home[name] != FILENAME) {
            printf "%s defines %s, a member of a class of another layer (%s)\n", FILENAME, member, home[name]
            bad = 1
        }
    }
}

END {
    printf "layers: %d includes checked\n", includes
    exit bad
}
' pass=1 "${files[@]}" pass=2 "${files[@]}"
