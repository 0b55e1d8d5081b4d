#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the register need.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

packages=(
    # build
    g++ cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
    # runtime libraries
    libsqlite3-dev libsodium-dev libarchive-dev libyaml-cpp-dev libpugixml-dev
    qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libxkbcommon-dev
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev
    # independent readers and tools used by tests, screenshots under Xvfb
    python3 python3-xlrd python3-dbfread arj zip unzip poppler-utils xvfb xauth x11-apps imagemagick
    python3-docx libreoffice-writer-nogui
    fonts-noto-cjk fonts-wqy-zenhei fonts-arphic-uming fonts-arphic-ukai qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
