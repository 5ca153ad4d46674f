#!/usr/bin/env bash
# The turning scene in the real window under a virtual display: the scripted player starts
# the lathe, takes the narrow chisel and cuts a groove; the picture must be saved and the
# piece must have lost wood. Usage: turning_under_xvfb.sh GAME SCRIPT OUTDIR
set -euo pipefail
game=$1 script=$2 out=$3
. "$(dirname "$0")/xvfb_common.sh"
require_xvfb
mkdir -p "$out"
# A first start every run: the menu's rating prompt would otherwise come up after a few runs.
export QUERNHOLLOW_DATA_DIR="$out/data"
rm -rf "$QUERNHOLLOW_DATA_DIR"
shot="$out/turning_midcut.png"
rm -f "$shot"
sed "s|@SHOT@|$shot|" "$script" >"$out/cut_groove.script"
log="$out/turning_under_xvfb.log"
play "$log" 1280x720 "$game" --size 1280x720 --script "$out/cut_groove.script"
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
