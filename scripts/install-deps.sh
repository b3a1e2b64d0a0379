#!/usr/bin/env bash
# Installs the Debian packages the viewer and its tests need (Debian 12).
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build ccache
  qt6-base-dev libgl-dev qt6-qpa-plugins libqt6sql6-sqlite
  fonts-noto-cjk fonts-dejavu-core ca-certificates python3-fonttools
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick openssl time
  clang-format
  liberfa-dev qt6-svg-dev libqt6sql6-sqlite qt6-translations-l10n poppler-utils
  libindi-dev indi-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
