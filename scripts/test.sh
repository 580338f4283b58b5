#!/usr/bin/env bash
# Installs what is missing, builds everything (host, x86_64 and i686 Windows)
# and runs the test tiers: host, wine, e2e, and the CD's own program as 32-bit Windows (i686) and as
# 64-bit Windows under WOW64 (wow64) run it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
# A compiler cache outside the build folder, kept between fresh clones on this machine like the i686 root
# below: a clone whose sources the cache has seen compiles in about a tenth of the time. Paths below the
# clone are hashed relative to it, so any clone's folder hits. LAUNCHER_CCACHE=0 builds without it;
# LAUNCHER_CCACHE_DIR moves it.
if [ "${LAUNCHER_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null; then
    cache=${LAUNCHER_CCACHE_DIR:-/var/cache/ccache-launcher}
    if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
        cache=${XDG_CACHE_HOME:-$HOME/.cache}/ccache-launcher
        mkdir -p "$cache"
    fi
    export CCACHE_DIR=$cache CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    echo "test.sh: compiler cache in $CCACHE_DIR"
fi
# The roots of the i686 and wow64 tiers (a 32-bit Wine in an i386 root, and the host's Wine in 64 and 32 bits
# in an amd64 root), cached outside the build folder (each says where): a few minutes the first time on this
# machine, seconds after.
scripts/i686-harness.sh setup
scripts/wow64-harness.sh setup
cmake -S . -B build -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure -j2
