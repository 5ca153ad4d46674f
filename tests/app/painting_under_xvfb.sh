#!/usr/bin/env bash
# The painting scene in the real window under a virtual display: the scripted player goes from
# turning to painting, paints a blue band and stamps a pattern; the band's pixels must have
# turned blue and the wood far from the strokes must still look like wood.
# Usage: painting_under_xvfb.sh GAME PNG_PROBE SCRIPT OUTDIR
set -euo pipefail
game=$1 probe=$2 script=$3 out=$4
. "$(dirname "$0")/xvfb_common.sh"
require_xvfb
mkdir -p "$out"
before="$out/painting_before.png" after="$out/painting_after.png"
rm -f "$before" "$after"
rm -rf "${QUERNHOLLOW_DATA_DIR:?}"
sed "s|@BEFORE@|$before|; s|@AFTER@|$after|" "$script" >"$out/paint_band.script"
log="$out/painting_under_xvfb.log"
play "$log" 1280x720 "$game" --size 1280x720 --scene Cutting --script "$out/paint_band.script"
for f in "$before" "$after"; do [ -s "$f" ] || { echo "FAIL: no picture at $f"; exit 1; }; done
# Points: the band (x 0.61), the wood far right of every stroke (x 0.76), both at the axis height.
read -r br bg bb < <("$probe" "$before" 0.61 0.6)
read -r ar ag ab < <("$probe" "$after" 0.61 0.6)
read -r wr wg wb < <("$probe" "$after" 0.76 0.6)
read -r vr vg vb < <("$probe" "$before" 0.76 0.6)
echo "band before $br $bg $bb, after $ar $ag $ab; wood before $vr $vg $vb, after $wr $wg $wb"
fail=0
[ "$br" -gt $((bb + 30)) ] || { echo "FAIL: the band's place was not wood before painting"; fail=1; }
[ "$ab" -gt $((ar + 20)) ] || { echo "FAIL: the band is not blue"; fail=1; }
[ "$vr" -gt $((vb + 30)) ] && [ "$wr" -gt $((wb + 30)) ] || { echo "FAIL: the wood away from the strokes changed"; fail=1; }
[ "$fail" -eq 0 ] && echo "PASS: a blue band where the finger was, wood elsewhere"
exit "$fail"
