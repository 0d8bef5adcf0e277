#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings are errors) and runs every test; with no
# arguments (as CI runs it) then every benchmark program once in its short mode
# (scripts/bench-short.sh), so that a benchmark that crashes or ends in an error fails it too.
# Arguments go to ctest, and then the benchmarks are left out. With VELMORA_BUILD_ONLY=1 it
# only builds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${VELMORA_TEST_BUILD_DIR:-$root/build/test}"
# Optimised as the program is, with line tables for the stack traces of a failing test: full
# debug information would more than double the build's time and its disk.
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DVELMORA_WERROR=ON -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build"
if [ "${VELMORA_BUILD_ONLY:-}" = 1 ]; then
    exit 0
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
if [ $# -eq 0 ]; then
    "$root/scripts/bench-short.sh" "$build"
fi
