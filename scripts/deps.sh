#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need, if any is missing.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config git
      libsdl2-dev libepoxy-dev libegl-dev libgles-dev libpugixml-dev
      libturbojpeg0-dev libjpeg62-turbo-dev libstb-dev libimgui-dev fonts-dejavu-core
      libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
      libgl1-mesa-dri libegl-mesa0 xvfb xauth admesh python3)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
