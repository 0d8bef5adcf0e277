#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks the desktop files there, then starts the
# installed program as probe-installed-program.sh does.
# Usage: check-installed-program.sh <build dir> <source dir> <probe library>
set -euo pipefail
build=$1 source=$2 probe=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.velmora.Velmora
for f in bin/velmora share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png share/man/man1/velmora.1.gz \
         share/velmora/resources/reports/zorvadmin.rpt share/velmora/resources/help/zorv.html; do
    [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
warnings=$(man -l "$prefix/share/man/man1/velmora.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "the manual page does not render cleanly: $warnings"; exit 1; }
man -l "$prefix/share/man/man1/velmora.1.gz" 2>/dev/null | grep -q "share/velmora/resources" \
    || { echo "the manual page does not name where the shipped files are"; exit 1; }
# Only the program's own files are shipped, not the developers' notes.
for f in share/velmora/resources/reports/README.md share/velmora/resources/.keep; do
    [ ! -e "$prefix/$f" ] || { echo "installed although it is not the program's: $f"; exit 1; }
done
# The shipped resources are the source tree's, the help's pictures among them: nothing there comes
# from what a build made or ran, so a build without tests ships the same.
diff -r --exclude=README.md --exclude=.keep "$source/resources" "$prefix/share/velmora/resources" \
    || { echo "the installed resources are not the source tree's"; exit 1; }

"$(dirname "${BASH_SOURCE[0]}")/probe-installed-program.sh" "$prefix/bin/velmora" "$source" "$probe"
