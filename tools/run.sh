#!/usr/bin/env bash
# tools/run.sh [folder]: installs what is missing, builds the program, lays out a new application
# directory in the folder when it has none yet (default: ./appdir), and starts the program there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
appdir=$(realpath -m "${1:-appdir}")
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target vemo9_setup vemo9_program
if [ ! -e "$appdir/vemo9.db" ]; then
    "$root/build/app/vemo9-setup" "$appdir"
fi
cd "$appdir"
exec "$root/build/app/vemo9"
