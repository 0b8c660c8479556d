#!/usr/bin/env bash
# Installs what Corvanta needs, builds it and starts it. Without a display it
# starts a virtual one (Xvfb) for the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" release -DCORVANTA_BUILD_TESTS=OFF
binary="$root/build/release/src/main/corvanta"

# "corvanta://" links open in the running instance through this entry.
applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$applications"
cat > "$applications/corvanta.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Corvanta
Exec="$binary" %u
Terminal=false
MimeType=x-scheme-handler/corvanta;
Categories=Utility;
ENTRY
if command -v xdg-mime >/dev/null 2>&1; then
  xdg-mime default corvanta.desktop x-scheme-handler/corvanta || true
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: starting Corvanta under Xvfb (Ctrl+C stops it)."
  exec xvfb-run -a "$binary" "$@"
fi
exec "$binary" "$@"
