#!/usr/bin/env bash
# Runs the CD's own i686 Install.exe and the tests built for i686 as 64-bit Windows runs them: under WOW64,
# in a win64 prefix with its 32-bit half (syswow64, the Wow6432Node keys), where HKEY_LOCAL_MACHINE\Software
# is redirected for 32-bit programs, "ProgramFilesDir" reads "C:\Program Files (x86)" and the native machine
# is x64. The Wine lives in an amd64 Debian 12 root with wine, wine64, wine32:i386 and fonts-wine of the
# host's Wine version; its wineserver and 64-bit programs run natively, its 32-bit programs through
# qemu-user's i386 emulator (scripts/root-harness.sh says how, and lists the commands).
#
# The cache (LAUNCHER_WOW64_CACHE, by default /var/cache/launcher-wow64) lives outside every build folder,
# like the i686 one, whose tools (the emulator, debootstrap, a private apt) it shares. It holds:
#   root/       the amd64 Debian 12 root with the i386 architecture added
#   prefix/     a finished WINEARCH=win64 prefix, copied into each state folder
set -euo pipefail

readonly HARNESS=wow64-harness
readonly CACHE=${LAUNCHER_WOW64_CACHE:-/var/cache/launcher-wow64}
readonly ROOT_ARCH=amd64
readonly ROOT_FOREIGN=i386
readonly ROOT_PACKAGES="wine wine64 wine32:i386 fonts-wine"
readonly WINE_ARCH=win64
readonly MACHINE="64-bit (WOW64)"
# Debian's /usr/bin/wine starts the 32-bit loader first whenever wine32 is there, even for a 64-bit program
# (0.53 s against 0.08 s, the 32-bit loader being emulated): 64-bit programs get their loader directly.
readonly WINE64_LOADER=/usr/lib/wine/wine64
readonly WINE32_LOADER=/usr/lib/wine/wine
readonly MACHINE_LOADER=$WINE64_LOADER

# The machine field of a PE file's COFF header, in hex: 14c for i386, 8664 for x86-64; nothing for a file
# that is no PE file.
pe_machine() {
    local at machine
    at=$(od -An -tu4 -j60 -N4 -- "$1" 2>/dev/null | tr -d ' ')
    [ -n "$at" ] || return 0
    [ "$(od -An -c -j"$at" -N2 -- "$1" 2>/dev/null | tr -d ' ')" = PE ] || return 0
    machine=$(od -An -tx2 -j$((at + 4)) -N2 -- "$1" | tr -d ' ')
    printf '%x\n' "$((16#$machine))"
}

loader_for() {
    case "$(pe_machine "$1")" in
    8664) echo "$WINE64_LOADER" ;;
    14c) echo "$WINE32_LOADER" ;;
    *) echo wine ;;
    esac
}

# shellcheck source-path=SCRIPTDIR source=root-harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/root-harness.sh"
root_harness_main "$@"
