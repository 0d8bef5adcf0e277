#!/usr/bin/env bash
# Builds the program's Debian package: build/package/velmora_<version>_<arch>.deb.
# Installs what is missing and builds what changed first (in build/release, as run.sh does).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${VELMORA_PACKAGE_BUILD_DIR:-$root/build/release}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build"
mkdir -p "$root/build/package"
rm -f "$root/build/package/"velmora_*.deb
(cd "$build" && cpack -G DEB -B "$root/build/package" >/dev/null)
rm -rf "$root/build/package/_CPack_Packages"
ls "$root/build/package/"velmora_*.deb
