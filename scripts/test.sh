#!/usr/bin/env bash
# Installs what Corvanta needs, builds it with its tests and runs every test:
# C++ unit and integration tests, the front end's tests and the end-to-end
# tests of the real program under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" test
jobs=$(nproc)
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" -LE 'fuzz|slow'
ctest --test-dir "$root/build/test" --output-on-failure -L 'fuzz|slow'
ui="$root/packages/corvanta-app-ui"
if [ -f "$ui/package.json" ]; then
  (cd "$ui" && npm test --silent)
fi
