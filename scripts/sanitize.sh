#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of
# its own and runs them all: a use of freed memory, an overflow or undefined behaviour anywhere
# fails the run. The benchmarks and the fuzz corpus replays are left out (the fuzzing run of
# scripts/fuzz.sh replays those corpora under the same sanitizers).
#
# The thread mode builds with ThreadSanitizer, in build/tsan, only the tests of the program's
# start (the look-up database is built in a thread of its own beside the main one) and of
# several computers sharing a meet (two connections to one file in two threads or processes),
# and runs those: a data race or a lock taken in both orders fails the run.
#
#   scripts/sanitize.sh [ctest arguments ...]
#   scripts/sanitize.sh thread [ctest arguments ...]
#
# With VELMORA_BUILD_ONLY=1 it only builds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode=address
if [ "${1:-}" = thread ]; then
    mode=thread
    shift
fi
jobs="${VELMORA_SANITIZE_JOBS:-$(nproc)}"

"$root/scripts/install-deps.sh"

if [ "$mode" = thread ]; then
    build="${VELMORA_TSAN_BUILD_DIR:-$root/build/tsan}"
    sanitize="-fsanitize=thread -fno-omit-frame-pointer"
    link="-fsanitize=thread"
    # The start-up tests (the program's wiring and its main window) and the tests of one meet
    # shared by several computers: the database files, the sessions and one round's runs.
    targets=(velmora_app_tests velmora_shell_screens_tests velmora_platform_db_tests
             velmora_session_tests run_tests)
else
    build="${VELMORA_SANITIZE_BUILD_DIR:-$root/build/sanitize}"
    sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    link="-fsanitize=address,undefined"
    targets=(all)
fi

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
        -DCMAKE_EXE_LINKER_FLAGS="$link" \
        -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCH=OFF -DVELMORA_FUZZ_CORPUS_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
if [ "${VELMORA_BUILD_ONLY:-}" = 1 ]; then
    exit 0
fi

cd "$build"
if [ "$mode" = thread ]; then
    # Races inside Qt's own libraries (not built with the sanitizer) are left to them:
    # scripts/tsan.supp names each one and why. A race fails its test.
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
    # Only the tests of the programs built above, picked from ctest's list by the program each
    # one runs (ctest counts them by their place in the list its other arguments leave). The
    # small-screen tests of the main window's program are none of the start's: their picture
    # windows scale in Qt's own thread pool, whose hand-overs the sanitizer cannot see.
    numbers="$(ctest -N -V "$@" | awk -v programs=" ${targets[*]} " '
        / Test command: / {
            program = $4
            gsub(/"/, "", program)
            sub(/.*\//, "", program)
        }
        $1 == "Test" && $2 ~ /^#[0-9]+:$/ {
            ++place
            if (index(programs, " " program " ") && $3 !~ /^SmallScreensTest\./) {
                printf "%s%d", sep, place
                sep = ","
            }
            program = ""
        }')"
    if [ -z "$numbers" ]; then
        echo "no tests of ${targets[*]} found in $build" >&2
        exit 1
    fi
    ctest --output-on-failure -j"$jobs" -I "0,0,0,$numbers" "$@"
    exit
fi
# Leaks are not looked for: Qt, fontconfig and the platform plugins keep allocations for the
# life of the process, which every test would report.
# The installed program's check preloads its probe ahead of the sanitizer's runtime.
# The tests that open a web page view run without the new/delete size check (their CMake sets
# it; see velmora_web_view_tests in cmake/Velmora.cmake).
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:strict_string_checks=1:verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --output-on-failure -j"$jobs" "$@"
