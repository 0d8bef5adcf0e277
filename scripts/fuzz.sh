#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (address and undefined-behaviour
# sanitizers) in their own build folder and runs each for a bounded time, starting from its
# committed corpus. New inputs go to the build folder, never into the committed corpus; a
# failing input is kept there as an artifact and the script fails.
#
#   scripts/fuzz.sh [seconds per harness] [harness ...]
#
# Seconds default to 60 (VELMORA_FUZZ_SECONDS); no harness named runs them all. With
# VELMORA_BUILD_ONLY=1 it only builds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-${VELMORA_FUZZ_SECONDS:-60}}"
shift || true
build="${VELMORA_FUZZ_BUILD_DIR:-$root/build/fuzz}"
jobs="${VELMORA_FUZZ_JOBS:-$(nproc)}"

"$root/scripts/install-deps.sh"

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all"
if [ ! -f "$build/build.ninja" ]; then
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    # Line tables are enough for a failing input's stack trace and keep the build small.
    cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
        -DCMAKE_C_FLAGS="-O1 -g1 -fno-omit-frame-pointer $sanitize -fsanitize=fuzzer-no-link" \
        -DCMAKE_CXX_FLAGS="-O1 -g1 -fno-omit-frame-pointer $sanitize -fsanitize=fuzzer-no-link" \
        -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
        -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF -DVELMORA_BUILD_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target velmora_fuzzers -j"$jobs"
if [ "${VELMORA_BUILD_ONLY:-}" = 1 ]; then
    exit 0
fi

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    for dir in "$root"/fuzz/corpus/*/; do
        harnesses+=("$(basename "$dir")")
    done
fi

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
failed=()
for name in "${harnesses[@]}"; do
    work="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    mkdir -p "$work" "$artifacts"
    echo "fuzz: $name for ${seconds}s"
    if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 \
        "$work" "$root/fuzz/corpus/$name" >"$build/$name.log" 2>&1; then
        failed+=("$name")
        tail -n 60 "$build/$name.log" >&2
    else
        grep -E "^stat::number_of_executed_units|^Done" "$build/$name.log" || true
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]} (inputs in $build/artifacts)" >&2
    exit 1
fi
echo "fuzz: all ${#harnesses[@]} harnesses ran clean"
