#!/usr/bin/env bash
# Starts an installed program (offscreen, fresh home folder, no keyring, the source tree's
# resources hidden) with the probe preloaded and reads back what it saw: an idle main window, the
# help contents and every picture of the help's pages, and a blank sheet printed from its shipped
# template.
# Usage: probe-installed-program.sh <installed velmora> <source dir> <probe library>
set -euo pipefail
program=$1 source=$2 probe=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -p "$home/run"
chmod 700 "$home/run"
# A program built with the sanitizers keeps their options (the probe comes before their runtime).
run_installed() {
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/run" LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 \
        QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" \
        ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
        VELMORA_PROBE_OUT="$work/probe.txt" VELMORA_PROBE_PDF="$work/sheet.pdf" \
        timeout 90 "$program"
}
# The source tree's resources are hidden behind an empty folder, so that only the installed
# files can serve the program. Without a private mount (no rights for one) the program runs as it is.
export -f run_installed
export home work program probe
status=0
if unshare -m true 2>/dev/null; then
    unshare -m bash -c "mount -t tmpfs none '$source/resources' && run_installed" || status=$?
elif unshare -rm true 2>/dev/null; then
    unshare -rm bash -c "mount -t tmpfs none '$source/resources' && run_installed" || status=$?
else
    echo "note: no private mount here; the source tree stays visible"
    run_installed || status=$?
fi
touch "$work/probe.txt"
cat "$work/probe.txt"
[ "$status" -eq 0 ] || { echo "the program ended with $status"; exit 1; }
grep -q "^idle: .*No Database Open" "$work/probe.txt"
grep -q "^help: VELMORA Help" "$work/probe.txt"
grep -q "^help pictures: [1-9]" "$work/probe.txt" || { echo "the help shows none of its pictures"; exit 1; }
grep -q "^meet: .*Probe.mdb" "$work/probe.txt"
grep -q "^done" "$work/probe.txt"
if grep -q "^missing\|^unexpected\|^timeout" "$work/probe.txt"; then exit 1; fi
sheet=$(pdftotext "$work/sheet.pdf" -)
grep -q "Probe Meet" <<<"$sheet" && grep -q "High Jump / Pole Vault" <<<"$sheet" \
    || { echo "the blank sheet lacks its heading: $sheet"; exit 1; }
[ -f "$home/.local/share/velmora/zorv-sys.mdb" ] || { echo "the look-up database was not made"; exit 1; }
echo "the installed program $program runs on its own files"
