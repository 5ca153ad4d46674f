#!/usr/bin/env bash
# The whole road of a first level in the real window under a virtual display, from a first
# start with an empty data directory: the menu at 1/72 with level 0's blank, the level turned, painted,
# the finished piece saved, the menu at 2/72 with the progress file at level 1, the gallery
# listing Level000 with its thumbnail, and the removal (confirmed) deleting its three files.
# Usage: whole_road_under_xvfb.sh GAME SCRIPT OUTDIR (QUERNHOLLOW_DATA_DIR is the data directory)
set -euo pipefail
game=$1 script=$2 out=$3
. "$(dirname "$0")/xvfb_common.sh"
require_xvfb
data=${QUERNHOLLOW_DATA_DIR:?set QUERNHOLLOW_DATA_DIR}
rm -rf "$data" "$out"
mkdir -p "$out"
sed "s|@SHOT@|$out/road|" "$script" >"$out/whole_road.script"
log="$out/whole_road.log"
play "$log" 1920x1080 "$game" --size 1920x1080 --script "$out/whole_road.script"
fail() { echo "FAIL: $*"; exit 1; }
dir="$data/LatheProjects"
menus=$(grep '^MainMenu: ' "$log" || true)
[ "$(echo "$menus" | sed -n 1p)" = "MainMenu: 1/72, blank of material 1, 3.56 x 1.23" ] ||
  fail "the first menu was not level 1 with level 0's blank: $(echo "$menus" | sed -n 1p)"
grep -q "Level000.xml" "$log" || fail "the finished piece was not saved"
# Painting (after two seconds) and the finished piece ask for an ad; with no ad network the
# game says so and goes on.
[ "$(grep -c "^interstitial not shown: no ad ready$" "$log")" -ge 2 ] ||
  fail "painting and the finished piece did not both ask for an ad"
[ "$(echo "$menus" | sed -n 2p | cut -d, -f1)" = "MainMenu: 2/72" ] ||
  fail "back in the menu the counter was not 2/72: $(echo "$menus" | sed -n 2p)"
grep -q "<LevelNr>1</LevelNr>" "$data/GameState/gameState.xml" || fail "the progress file does not say level 1"
grep -q "^Gallery: Level000 with its thumbnail$" "$log" || fail "the gallery did not list Level000 with its thumbnail"
grep -q "^gallery: removed Level000$" "$log" || fail "Level000 was not removed"
for f in Level000.xml Level000.jpg Level000_t.jpg; do
  [ ! -e "$dir/$f" ] || fail "$dir/$f is still there after the removal"
done
for s in menu turned painted menu_after gallery gallery_empty; do
  [ -s "$out/road_$s.png" ] || fail "no picture $out/road_$s.png"
done
echo "PASS: 1/72 -> Level000 turned, painted and saved -> 2/72 (progress at level 1) -> gallery -> removed"
