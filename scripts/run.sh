#!/usr/bin/env bash
# Installs what Corvanta needs, builds it and starts it. Without a display it
# starts a virtual one (Xvfb) for the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" release -DCORVANTA_BUILD_TESTS=OFF
binary="$root/build/release/src/main/corvanta"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: starting Corvanta under Xvfb (Ctrl+C stops it)."
  exec xvfb-run -a "$binary" "$@"
fi
exec "$binary" "$@"
