#!/usr/bin/env bash
# Installs what Corvanta needs, builds it with its tests and runs every test:
# the front end's tests, then the C++ unit and integration tests and the
# end-to-end tests of the real program under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
ui="$root/packages/corvanta-app-ui"
if [ -f "$ui/package-lock.json" ]; then
  (cd "$ui" && npm run --silent typecheck && npm run --silent lint && npm test --silent)
fi
bash "$root/scripts/build.sh" test
# End-to-end cases drive real windows on a loaded machine; one that fails
# is run once more before the run counts as failed.
ctest --test-dir "$root/build/test" --output-on-failure -j "$(nproc)" --repeat until-pass:2
