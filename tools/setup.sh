#!/usr/bin/env bash
# Installs every Debian package the project needs on a fresh machine. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libfftw3-dev libstb-dev libcairo2-dev libfreetype-dev libx11-dev libsndfile1-dev
  xvfb xdotool imagemagick x11-utils fonts-dejavu-core locales
  lsp-plugins-vst dpf-plugins-vst ardour ffmpeg
)
# npm fetches the editor's font. Machines that ship their own Node.js keep it: Debian's would conflict.
command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The editor's font, from npm into resources/.cache (nothing to do once it is there).
bash "$(dirname "$0")/../resources/fetch-font.sh"
