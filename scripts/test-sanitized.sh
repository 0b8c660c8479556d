#!/usr/bin/env bash
# Builds the C++ code with AddressSanitizer and UBSan into build/asan and runs
# the unit and integration tests there. Kept apart from test.sh for CI time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# CORVANTA_JOBS caps parallel compiles when several builds share the machine.
jobs=${CORVANTA_JOBS:-${JOBS:-3}}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_SANITIZE=ON \
  -DCORVANTA_BUILD_SHELL=OFF "${launcher[@]}" "$@" >/dev/null
ninja -C "$root/build/asan" -j "$jobs"
ctest --test-dir "$root/build/asan" -L 'unit|integration' -LE 'slow|fuzz' --output-on-failure -j "$jobs"
