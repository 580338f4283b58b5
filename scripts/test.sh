#!/usr/bin/env bash
# Installs what is missing, builds everything (host, x86_64 and i686 Windows)
# and runs the test tiers: host, wine, e2e and i686 (the CD's own program under a 32-bit Wine).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
# The i686 tier's i386 root with a 32-bit Wine, cached outside the build folder (it says where): several
# minutes the first time on this machine, seconds after.
scripts/i686-harness.sh setup
cmake -S . -B build -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure -j2
