#!/usr/bin/env bash
# Configures and builds into build/<name> (default: release).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:-release}
shift || true
launcher=()
if command -v ccache >/dev/null; then
  # Several work trees of one machine share the cache when paths are relative.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$root/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
# CORVANTA_JOBS caps parallel compiles when several builds share the machine.
ninja -C "$root/build/$name" ${CORVANTA_JOBS:+-j"$CORVANTA_JOBS"}
