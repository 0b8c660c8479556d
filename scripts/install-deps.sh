#!/usr/bin/env bash
# Installs every build, run and test dependency from Debian packages (and the
# front end's from the npm registry). Idempotent; run as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libre2-dev libicu-dev
  libcurl4-openssl-dev libcpp-httplib-dev libgumbo-dev
  libcmark-gfm-dev libcmark-gfm-extensions-dev
  libyaml-cpp-dev libtomlplusplus-dev libpugixml-dev
  zlib1g-dev libbz2-dev libzstd-dev libssl-dev libsodium-dev libcrypt-dev libstb-dev
  libglib2.0-dev libsecret-1-dev libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver
  libx11-dev libxfixes-dev libxres-dev libxtst-dev
  xvfb xauth xclip x11-utils zip unzip python3 dbus gnome-keyring
  ccache strace xdotool trayer openbox libwebp-dev libdbusmenu-glib-dev libxkbcommon-dev libxkbcommon-x11-dev libxcb-xkb-dev x11-xkb-utils
  fonts-wqy-microhei
  # scripts/format.sh
  clang-format
  # tests/e2e/code_at_start.py: the functions the program's start runs
  valgrind
  # Colour emoji glyphs: the text editor's emoji picker shows native emoji.
  fonts-noto-color-emoji
  # The audio player: the media engine's playback, MP3 decoding and sinks.
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # The icon's renderings (build), the Debian package and its checks
  # (scripts/package.sh, tests/package).
  librsvg2-bin dpkg-dev lintian desktop-file-utils appstream
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The front end needs Node.js 20.19 or newer with npm.
if ! command -v npm >/dev/null 2>&1; then
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends nodejs npm
fi

root=$(cd "$(dirname "$0")/.." && pwd)
if [ -f "$root/packages/corvanta-app-ui/package-lock.json" ]; then
  (cd "$root/packages/corvanta-app-ui" && npm ci --no-audit --no-fund --prefer-offline)
fi
