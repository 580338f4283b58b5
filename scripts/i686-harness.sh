#!/usr/bin/env bash
# Runs the i686 Windows programs (the CD's own Install.exe and the tests built for i686) under a 32-bit Wine:
# 32-bit Windows, with one registry view, "Program Files" and no WOW64. The Wine lives in an i386 Debian 12
# root with wine32 and fonts-wine, whose programs qemu-user's i386 emulator runs (scripts/root-harness.sh
# says how, and lists the commands).
#
# The cache (LAUNCHER_I686_CACHE, by default /var/cache/launcher-i686) lives outside every build folder, so
# a fresh clone on the same machine finds it made. Besides the tools of both roots (apt/, qemu/,
# debootstrap/) it holds:
#   root/       the i386 Debian 12 root
#   prefix/     a finished WINEARCH=win32 prefix, copied into each state folder
set -euo pipefail

readonly HARNESS=i686-harness
readonly CACHE=${LAUNCHER_I686_CACHE:-/var/cache/launcher-i686}
readonly ROOT_ARCH=i386
readonly ROOT_FOREIGN=""
readonly ROOT_PACKAGES="wine wine32 fonts-wine"
readonly WINE_ARCH=win32
readonly MACHINE=32-bit
# The root's only loader: /usr/bin/wine runs the 32-bit one.
readonly MACHINE_LOADER=wine

loader_for() {
    echo "$MACHINE_LOADER"
}

# shellcheck source-path=SCRIPTDIR source=root-harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/root-harness.sh"
root_harness_main "$@"
