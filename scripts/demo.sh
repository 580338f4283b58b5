#!/usr/bin/env bash
# Installs what is missing, builds everything, assembles the sample CD and
# runs Install.exe on it under Wine: on the current display when there is
# one, otherwise under Xvfb, touring the whole product (model dialog, main
# menu, documents, install screens, an installation with the stand-ins, the
# completion dialog, leaving) with one screenshot per step, shown in order
# on build/demo/index.html.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

state=build/wine
demo=build/win64/tests/e2e/launcher_demo.exe
if [ -n "${DISPLAY:-}" ] && [ "${LAUNCHER_DEMO_HEADLESS:-0}" != 1 ]; then
    export LAUNCHER_USE_DISPLAY=1
    scripts/wine-harness.sh start "$state"
    trap 'scripts/wine-harness.sh stop "$state"' EXIT
    echo "Install.exe runs on $DISPLAY; it ends when you leave it."
    scripts/wine-harness.sh run "$state" 86400 "$demo" --cd="$PWD/build/cd" --interactive
else
    scripts/wine-harness.sh start "$state"
    trap 'scripts/wine-harness.sh stop "$state"' EXIT
    rm -rf build/demo
    rc=0
    scripts/wine-harness.sh run "$state" 300 "$demo" --cd="$PWD/build/cd" --shots="$PWD/build/demo" || rc=$?
    echo "The tour of Install.exe, step by step: $PWD/build/demo/index.html"
    exit $rc
fi
