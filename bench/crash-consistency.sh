#!/usr/bin/env bash
# The crash-consistency test with many kills per operation (create, compact, repair, restore,
# a large write): each kill at a random moment must leave the meet sound, before or after.
# Usage: bench/crash-consistency.sh [kills per operation, default 100] [build folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kills="${1:-100}"
build="${2:-${VELMORA_TEST_BUILD_DIR:-$root/build/test}}"
VELMORA_CRASH_KILLS="$kills" QT_QPA_PLATFORM=offscreen \
    "$build/tests/shell/maintenance/velmora_shell_maintenance_tests" --gtest_filter='Operations/CrashEachOperation.*'
