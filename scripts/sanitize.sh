#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of
# its own and runs them all: a use of freed memory, an overflow or undefined behaviour anywhere
# fails the run. The benchmarks and the fuzz corpus replays are left out (the fuzzing run of
# scripts/fuzz.sh replays those corpora under the same sanitizers).
#
#   scripts/sanitize.sh [ctest arguments ...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_SANITIZE_BUILD_DIR:-$root/build/sanitize}"
jobs="${VELMORA_SANITIZE_JOBS:-$(nproc)}"

"$root/scripts/install-deps.sh"

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$build/build.ninja" ]; then
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    # Line tables are enough for the reports' stack traces and keep the build and its links
    # small; a few links at a time, each of an instrumented test program takes a lot of memory.
    # Warnings are the ordinary build's to refuse: the instrumented code draws false ones.
    cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE= \
        -DCMAKE_JOB_POOLS="link=${VELMORA_SANITIZE_LINKS:-4}" -DCMAKE_JOB_POOL_LINK=link \
        -DCMAKE_C_FLAGS="-O1 -g1 $sanitize" -DCMAKE_CXX_FLAGS="-O1 -g1 $sanitize" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCH=OFF -DVELMORA_FUZZ_CORPUS_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$jobs"

cd "$build"
# Leaks are not looked for: Qt, fontconfig and the platform plugins keep allocations for the
# life of the process, which every test would report.
# The installed program's check preloads its probe ahead of the sanitizer's runtime.
# Qt WebEngine's own library (the web browser window's page view) deletes objects through a
# pointer of a smaller type, which the new/delete size check reports; the check cannot be
# limited to one library, so it is off.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:strict_string_checks=1:verify_asan_link_order=0:new_delete_type_mismatch=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --output-on-failure -j"$jobs" "$@"
