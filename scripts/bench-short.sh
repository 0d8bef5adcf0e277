#!/usr/bin/env bash
# Runs every benchmark program of a build once in its short mode (VELMORA_BENCH_SHORT=1: each
# benchmark once at its smallest size, one repetition, its budget not judged), several at a
# time, each in a home folder of its own. A program that crashes, hangs, ends with an error or
# a benchmark error, or does not go through the common bench main of bench/support (which says
# so on its first line) fails the step; the output of each that failed is shown.
#
#   scripts/bench-short.sh [build folder]      (build/test by default)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-${VELMORA_TEST_BUILD_DIR:-$root/build/test}}" && pwd)"
jobs="${VELMORA_BENCH_JOBS:-$(nproc)}"
mark="velmora short run:"

mapfile -t programs < <(find "$build/bench" -type f -perm -u+x -not -path '*/CMakeFiles/*' | sort)
if [ "${#programs[@]}" -eq 0 ]; then
    echo "no benchmark programs under $build/bench" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run_one() {
    local program="$1" work="$2"
    local name
    name="$(basename "$program")"
    local home="$work/$name.home"
    mkdir -p "$home/run"
    chmod 700 "$home/run"
    local start=$SECONDS
    local code=0
    (
        cd "$home"
        HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
            XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" DBUS_SESSION_BUS_ADDRESS= \
            QT_QPA_PLATFORM=offscreen VELMORA_BENCH_SHORT=1 \
            timeout --kill-after=10 "${VELMORA_BENCH_TIMEOUT:-900}" "$program"
    ) >"$work/$name.out" 2>&1 || code=$?
    echo "$code $((SECONDS - start))" >"$work/$name.rc"
}
export -f run_one

started=$SECONDS
printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$work"

failed=0
for program in "${programs[@]}"; do
    name="$(basename "$program")"
    read -r code seconds <"$work/$name.rc"
    if [ "$code" -ne 0 ] || ! grep -q "^$mark" "$work/$name.out"; then
        failed=$((failed + 1))
        echo "=== $program: exit $code after ${seconds}s" >&2
        if ! grep -q "^$mark" "$work/$name.out"; then
            echo "(it does not run through the common bench main of bench/support)" >&2
        fi
        tail -n 60 "$work/$name.out" >&2
    else
        printf '%5ss  %s\n' "$seconds" "$name"
    fi
done
echo "${#programs[@]} benchmark programs in their short mode, $((SECONDS - started))s; $failed failed"
[ "$failed" -eq 0 ]
