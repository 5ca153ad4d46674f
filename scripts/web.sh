#!/usr/bin/env bash
# The game in a phone's browser (WebGL 2): installs Debian's emscripten, builds SDL2, pugixml
# and libjpeg-turbo for WebAssembly once (build/web-sysroot), builds the page into
# build/web/site and serves it. Options: --no-serve (build only), --tests (also the tests
# that run under node), --port N (8080).
set -euo pipefail
cd "$(dirname "$0")/.."
SERVE=1 TESTS= PORT=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) SERVE=0 ;;
    --tests) TESTS=ON ;;
    --port) PORT=$2; shift ;;
    *) echo "web.sh: unknown option '$1' (--no-serve, --tests, --port N)" >&2; exit 1 ;;
  esac
  shift
done

PKGS=(emscripten dpkg-dev cmake ninja-build pkg-config python3 fonts-dejavu-core libstb-dev googletest)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

SYSROOT=$PWD/build/web-sysroot
scripts/web-deps.sh "$SYSROOT"

# Debian's emscripten finds its JavaScript tools among Debian's node modules; pkg-config must
# see the wasm sysroot only, never the machine's own libraries.
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR=$SYSROOT/lib/pkgconfig PKG_CONFIG_PATH=
# Without --tests a configured build keeps its choice; a new one leaves the tests out.
[ -z "$TESTS" ] && [ ! -f build/web/CMakeCache.txt ] && TESTS=OFF
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DQH_WERROR=ON ${TESTS:+-DQH_BUILD_TESTS=$TESTS} \
  -DCMAKE_FIND_ROOT_PATH="$SYSROOT" "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" >/dev/null
cmake --build build/web -j "${JOBS:-$(nproc)}"

SITE=build/web/site
echo "web.sh: the game is in $SITE ($(du -sh --apparent-size "$SITE" | cut -f1))"
[ "$SERVE" = 1 ] || exit 0
echo "web.sh: open http://localhost:$PORT/ (a phone on the same network: http://$(hostname -I 2>/dev/null | cut -d' ' -f1):$PORT/; Ctrl+C stops)"
exec python3 -m http.server "$PORT" --directory "$SITE"
