#!/usr/bin/env bash
# The turning scene in the real window under a virtual display: the scripted player starts
# the lathe, takes the narrow chisel and cuts a groove; the picture must be saved and the
# piece must have lost wood. Usage: turning_under_xvfb.sh GAME SCRIPT OUTDIR
set -euo pipefail
game=$1 script=$2 out=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed (scripts/deps.sh installs it)"
  exit 77
fi
mkdir -p "$out"
# A first start every run: the menu's rating prompt would otherwise come up after a few runs.
export QUERNHOLLOW_DATA_DIR="$out/data"
rm -rf "$QUERNHOLLOW_DATA_DIR"
shot="$out/turning_midcut.png"
rm -f "$shot"
sed "s|@SHOT@|$shot|" "$script" >"$out/cut_groove.script"
log="$out/turning_under_xvfb.log"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --size 1280x720 --script "$out/cut_groove.script" >"$log" 2>&1 || {
  cat "$log"
  echo "FAIL: the game ended with an error"
  exit 1
}
cat "$log"
[ -s "$shot" ] || { echo "FAIL: no picture at $shot"; exit 1; }
[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "FAIL: $shot is not a PNG"; exit 1; }
start=$(sed -n 's/^Cutting: piece at start .*volume=\([0-9.eE+-]*\).*/\1/p' "$log")
now=$(sed -n 's/^Cutting: piece now .*volume=\([0-9.eE+-]*\).*/\1/p' "$log")
[ -n "$start" ] && [ -n "$now" ] || { echo "FAIL: the game did not report the piece"; exit 1; }
if awk -v a="$start" -v b="$now" 'BEGIN { exit !(b < a - 0.05) }'; then
  echo "PASS: the piece went from volume $start to $now"
else
  echo "FAIL: the piece was not cut (volume $start before, $now after)"
  exit 1
fi
