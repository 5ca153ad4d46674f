#!/usr/bin/env bash
# Plays the web build in headless Chromium (playwright-core from npm, Debian's chromium with
# SwiftShader's GL) at a phone's portrait and landscape sizes, and the landscape lock granted and
# rejected; screenshots go to build/web-test.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends chromium
fi
scripts/web.sh --no-serve >/dev/null
T=build/web-test
mkdir -p "$T"
cp tests/web/package.json tests/web/*.mjs "$T/"
cp bench/web/fps.mjs "$T/"  # the frame-rate measurement runs beside the test's modules
[ -d "$T/node_modules/playwright-core" ] || (cd "$T" && npm install --no-audit --no-fund --silent)
for size in ${QH_WEB_TEST_SIZES:-412x915 915x412}; do
  echo "browser test at $size"
  node "$T/play.mjs" build/web/site "$T" "$size"
done
echo "browser test of the landscape lock"
node "$T/landscape.mjs" build/web/site "$T"
# A scene drawn below full scale copies its backdrop into a scaled target, a path the
# default quality of a software WebGL never takes.
if [ -z "${QH_WEB_TEST_SIZES:-}" ]; then
  echo "browser test at 915x412, scene at 80 %"
  mkdir -p "$T/scaled"
  QH_WEB_QUERY='scale=0.8&ratio=1.5' node "$T/play.mjs" build/web/site "$T/scaled" 915x412
fi
