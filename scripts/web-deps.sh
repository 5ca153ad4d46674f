#!/usr/bin/env bash
# Builds SDL2, pugixml and libjpeg-turbo for WebAssembly from Debian's own source packages into
# a sysroot under build/ (kept between runs: a second call finds it and does nothing; an
# interrupted one goes on with the packages not yet built).
# Usage: scripts/web-deps.sh SYSROOT
set -euo pipefail
SYSROOT=$(realpath -m "$1")
STAMP="$SYSROOT/.complete-1"
[ -f "$STAMP" ] && exit 0
WORK="$SYSROOT.work"
APT="$WORK/apt"
mkdir -p "$APT/lists/partial" "$WORK/src" "$SYSROOT"
# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs

# Source packages come through a sources list of the build's own; the machine's stays untouched.
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
  > "$APT/sources.list"
APT_OPTS=(-o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache::Archives=$APT/archives" -o "APT::Sandbox::User=root")
if [ ! -f "$WORK/src/.fetched" ]; then
  echo "web-deps: fetching source packages"
  apt-get "${APT_OPTS[@]}" -qq update
  (cd "$WORK/src" && apt-get "${APT_OPTS[@]}" -qq source libsdl2 pugixml libjpeg-turbo >/dev/null)
  touch "$WORK/src/.fetched"
fi

# One source tree per package: the directory dpkg-source unpacked.
srcdir() { find "$WORK/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1; }
JOBS=${JOBS:-$(nproc)}
EMCMAKE_ARGS=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$SYSROOT"
              -DCMAKE_FIND_ROOT_PATH="$SYSROOT" -DBUILD_SHARED_LIBS=OFF
              "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch")
build() {  # name source-dir cmake-args...
  local name=$1 src=$2
  shift 2
  [ -f "$WORK/$name.done" ] && return 0
  echo "web-deps: building $name"
  emcmake cmake -S "$src" -B "$WORK/build-$name" "${EMCMAKE_ARGS[@]}" "$@" >"$WORK/$name.log" 2>&1 ||
    { tail -n 30 "$WORK/$name.log"; exit 1; }
  cmake --build "$WORK/build-$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 || { tail -n 30 "$WORK/$name.log"; exit 1; }
  cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 || { tail -n 30 "$WORK/$name.log"; exit 1; }
  touch "$WORK/$name.done"
}
build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
build pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
build jpeg "$(srcdir libjpeg-turbo)" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON \
  -DWITH_JAVA=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF

# stb is headers only; the game's build compiles the implementations it uses from them.
mkdir -p "$SYSROOT/include/stb" "$SYSROOT/lib/pkgconfig"
cp /usr/include/stb/*.h "$SYSROOT/include/stb/"
cat > "$SYSROOT/lib/pkgconfig/stb.pc" <<PC
prefix=$SYSROOT
includedir=\${prefix}/include/stb
Name: stb
Description: single-file public domain libraries (headers; implementations built by the game)
Version: 0
Cflags: -I\${includedir}
PC
rm -rf "$WORK"
touch "$STAMP"
echo "web-deps: sysroot ready in $SYSROOT"
