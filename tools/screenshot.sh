#!/usr/bin/env bash
# tools/screenshot.sh [folder]: screenshots of the program under Xvfb (default folder:
# ./screenshots). Lays out a temporary application directory and starts the program there
# twice: unregistered, it shows the login window (login.png); with a registration row of a
# completing unit, the login passes straight to the main frame (main.png).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$(realpath -m "${1:-screenshots}")
mkdir -p "$out"
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target vemo9_setup vemo9_program
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$root/build/app/vemo9-setup" --admin-password screen-shot-1 --system-password screen-shot-2 \
    "$tmp/app" >/dev/null

# Starts the program in the application directory under a fresh Xvfb screen and saves the
# whole screen after it has settled.
shoot() {
    (cd "$tmp/app" && xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        "$0" & pid=$!
        sleep 3
        import -window root "$1"
        kill $pid
        wait $pid 2>/dev/null || true' "$root/build/app/vemo9" "$1")
    echo "$1"
}

shoot "$out/login.png"
python3 - "$tmp/app/vemo9.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT INTO userid (unit_code, unit_name, unit_level) VALUES ('101', '示例单位', '2')")
db.commit()
PY
shoot "$out/main.png"
