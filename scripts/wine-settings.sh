# shellcheck shell=bash
# The settings of every Wine prefix the tests run in (sourced by wine-harness.sh, which runs the host's Wine,
# and by root-harness.sh, which runs the Wines of the i686 and wow64 roots), so that every tier's screens
# come out alike:
# - the environment of every Wine call: no debug output, and no Mono/Gecko download prompts;
# - the registry: no crash dialog waiting for a click, no menu entries or file associations written into the
#   user's desktop (winemenubuilder), the window management, no sound device, and Tahoma for the dialogs'
#   font;
# - Wine's own Tahoma in the prefix's font folder, and the fonts linked to it for Greek and Japanese.

# The variables of every Wine call, as NAME=value words (no value holds a space).
wine_settings_env() {
    echo "WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml="
}

# The registry settings as a REGEDIT4 file. $1: Y or N, whether Wine leaves its windows to a window manager
# (without one, on Xvfb, destroying a managed window waits two seconds for an answer that never comes).
# $2: win32 or win64; a 64-bit prefix gets the machine-wide font substitute in its 32-bit view too, which is
# where the CD's 32-bit program reads it.
#
# No sound device: Wine's audio driver list is empty, so no program opens the machine's sound system (which,
# without a sound card, prints "ALSA lib ..." lines into every test's output). The launcher's button sounds
# then play nowhere; the tests that check them record the calls instead of listening.
#
# The dialogs' font, "Microsoft Sans Serif" at 8 points, must measure as it does on Windows (dialog units of
# 6 by 13 pixels), or every screen comes out a sixth wider than its pictures and they are stretched to fit.
# Wine lacks that font and falls back to a wider one; its own Tahoma has the Windows metrics and stands in.
wine_settings_reg() {
    local managed=$1 arch=$2 view views=("")
    [ "$arch" = win64 ] && views+=('Wow6432Node\')
    cat <<EOF
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\\Software\\Wine\\DllOverrides]
"mscoree"=""
"mshtml"=""
"winemenubuilder.exe"=""

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="$managed"

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
"Audio"=""
EOF
    for view in "${views[@]}"; do
        printf '\n[HKEY_LOCAL_MACHINE\\Software\\%sMicrosoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\n' "$view"
        printf '"Microsoft Sans Serif"="Tahoma"\n'
    done
}

# Copies Wine's Tahoma (package fonts-wine) from $1 into the font folder of the prefix $2. Without it the
# substitute above finds no font and the dialogs get other metrics: a warning, not a failure.
wine_settings_fonts() {
    local fonts=$1 target=$2/drive_c/windows/Fonts
    if [ ! -e "$fonts/tahoma.ttf" ]; then
        echo "warning: $fonts/tahoma.ttf is missing (package fonts-wine); dialogs get other metrics" >&2
        return 0
    fi
    mkdir -p "$target"
    cp "$fonts/tahoma.ttf" "$fonts/tahomabd.ttf" "$target/"
}

# Wine's Tahoma has Latin and Cyrillic letters but no Greek and no Japanese ones, which Windows draws from the
# fonts it links to the dialog fonts (FontLink\SystemLink). Every test prefix gets the same links, to fonts of
# Debian packages (fonts-liberation for Greek, fonts-ipafont-gothic for Japanese) copied into it; the letters
# Tahoma has keep coming from Tahoma.
readonly WINE_SETTINGS_LINKED_FONTS=(/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
    /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf)

# Copies the linked fonts into the font folder of the prefix $1. A missing font is a warning (the texts of
# those letters show as boxes) and answers 1: then no links are written either.
wine_settings_linked_fonts() {
    local target=$1/drive_c/windows/Fonts font
    for font in "${WINE_SETTINGS_LINKED_FONTS[@]}"; do
        if [ ! -e "$font" ]; then
            echo "warning: $font is missing; Greek and Japanese texts show as boxes" >&2
            return 1
        fi
    done
    mkdir -p "$target"
    cp "${WINE_SETTINGS_LINKED_FONTS[@]}" "$target/"
}

# REG_MULTI_SZ in the wide form regedit reads: each text and one more NUL, in UTF-16.
wine_settings_multi_string() {
    printf '%s\0' "$@" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -s ' \n' ',,' | sed 's/^,//; s/,$//'
}

# The font links as a regedit file in UTF-16. $1: win32 or win64; a 64-bit prefix gets them in its 32-bit
# view too, as the font substitute above.
wine_settings_fontlink_reg() {
    local arch=$1 view views=("") face links
    [ "$arch" = win64 ] && views+=('Wow6432Node\')
    links=$(wine_settings_multi_string "LiberationSans-Regular.ttf,Liberation Sans" "ipag.ttf,IPAGothic" "")
    {
        printf 'Windows Registry Editor Version 5.00\r\n'
        for view in "${views[@]}"; do
            printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\%sMicrosoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n' "$view"
            # Wine looks a bold font's links up under the name of its bold face.
            for face in "Tahoma" "Tahoma Bold" "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
                printf '"%s"=hex(7):%s\r\n' "$face" "$links"
            done
        done
    } | iconv -f UTF-8 -t UTF-16
}
