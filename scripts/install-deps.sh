#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-webengine-dev libqt6webenginecore6-bin
    libsqlite3-dev libcurl4-openssl-dev libzip-dev libzint-dev libsodium-dev
    qtkeychain-qt6-dev iso-codes
    libgtest-dev libgmock-dev libbenchmark-dev
    poppler-utils zbar-tools socat unzip fonts-dejavu-core sqlite3 libxml2-utils xvfb xdotool openbox
    clang libclang-rt-14-dev
    desktop-file-utils appstream man-db dpkg-dev lintian file
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
