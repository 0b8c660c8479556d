#!/usr/bin/env bash
# Builds the program without its tests into build/package and makes the
# Debian package build/package/corvanta_<version>_amd64.deb (stripped; the
# compile flags are the test build's, so ccache serves what it compiled).
# Run scripts/install-deps.sh first; extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ui=OFF
if [ -d "$root/packages/corvanta-app-ui/node_modules" ]; then ui=ON; fi
bash "$root/scripts/build.sh" package -DCORVANTA_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr -DCORVANTA_BUILD_UI="$ui" "$@"
cd "$root/build/package"
cpack -G DEB
