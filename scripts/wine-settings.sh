# shellcheck shell=bash
# The settings of every Wine prefix the tests run in (sourced by wine-harness.sh, which runs the host's Wine,
# and by root-harness.sh, which runs the Wines of the i686 and wow64 roots), so that every tier's screens
# come out alike:
# - the environment of every Wine call: no debug output, and no Mono/Gecko download prompts;
# - the registry: no crash dialog waiting for a click, no menu entries or file associations written into the
#   user's desktop (winemenubuilder), the window management, no sound device, and Tahoma for the dialogs'
#   font;
# - Wine's own Tahoma in the prefix's font folder.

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
