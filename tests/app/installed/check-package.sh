#!/usr/bin/env bash
# Checks the Debian package as a user's machine meets it: dpkg-deb and lintian accept it, apt-get
# installs it with its dependencies, `velmora` is on the PATH and runs on its own files (see
# probe-installed-program.sh), and removing it leaves none of its files behind.
# Installs and removes a system package (through sudo when not root): for a machine made for tests (CI).
# Usage: check-package.sh <package.deb> <source dir> <probe library>
set -euo pipefail
deb=$(realpath "$1") source=$2 probe=$3
here=$(dirname "${BASH_SOURCE[0]}")
dpkg-deb --info "$deb" >/dev/null
dpkg-deb --field "$deb" Package Version Maintainer Section Depends
lintian_out=$(lintian --allow-root --tag-display-limit 0 "$deb" 2>&1 || true)
echo "$lintian_out"
if echo "$lintian_out" | grep -q '^E: '; then
    echo "lintian finds errors in the package"
    exit 1
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -qq "$deb" >/dev/null
files=$(dpkg -L velmora | while read -r f; do [ -f "$f" ] && echo "$f"; done)
command -v velmora >/dev/null || { echo "velmora is not on the PATH"; exit 1; }
"$here/probe-installed-program.sh" "$(command -v velmora)" "$source" "$probe"
$SUDO apt-get remove --purge -y -qq velmora >/dev/null
left=$(for f in $files; do [ -e "$f" ] && echo "$f"; done || true)
[ -z "$left" ] || { echo "left behind after removal: $left"; exit 1; }
echo "the package installs, runs and leaves nothing behind"
