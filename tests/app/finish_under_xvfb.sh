#!/usr/bin/env bash
# One level played in the real window under a virtual display, from turning to the finished
# piece: the level's project, its picture and thumbnail must be saved with the sizes of a
# 1920 x 1080 screen, and saving again must rewrite the same three files.
# Usage: finish_under_xvfb.sh GAME SCRIPT OUTDIR (QUERNHOLLOW_DATA_DIR is the data directory)
set -euo pipefail
game=$1 script=$2 out=$3
. "$(dirname "$0")/xvfb_common.sh"
require_xvfb
data=${QUERNHOLLOW_DATA_DIR:?set QUERNHOLLOW_DATA_DIR}
rm -rf "$data" "$out"
mkdir -p "$out"
sed "s|@SHOT@|$out/finish|" "$script" >"$out/finish_level.script"
log="$out/finish_under_xvfb.log"
play "$log" 1920x1080 "$game" --size 1920x1080 --script "$out/finish_level.script"
dir="$data/LatheProjects"
# Width and height from a JPEG's start-of-frame marker.
jpeg_size() {
  python3 - "$1" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
if b[:2] != b"\xff\xd8":
    sys.exit("not a JPEG")
i = 2
while i + 9 < len(b):
    if b[i] != 0xFF:
        sys.exit("broken JPEG")
    m = b[i + 1]
    n = struct.unpack(">H", b[i + 2:i + 4])[0]
    if m in (0xC0, 0xC1, 0xC2):
        h, w = struct.unpack(">HH", b[i + 5:i + 9])
        print(f"{w}x{h}")
        sys.exit(0)
    i += 2 + n
sys.exit("no frame header")
PY
}
for f in Level000.xml Level000.jpg Level000_t.jpg; do
  [ -s "$dir/$f" ] || { echo "FAIL: $dir/$f was not saved"; exit 1; }
done
[ "$(ls "$dir" | wc -l)" -eq 3 ] || { echo "FAIL: saving again made other files: $(ls "$dir")"; exit 1; }
pic=$(jpeg_size "$dir/Level000.jpg") thumb=$(jpeg_size "$dir/Level000_t.jpg")
[ "$pic" = 1556x1080 ] || { echo "FAIL: the picture is $pic, not 1556x1080"; exit 1; }
[ "$thumb" = 640x444 ] || { echo "FAIL: the thumbnail is $thumb, not 640x444"; exit 1; }
saves=$(grep -c "LatheProjects/Level000.xml" "$log" || true)
[ "$saves" -ge 2 ] || { echo "FAIL: the project was saved $saves times, not once on arrival and once more"; exit 1; }
grep -q "<SceneryNr>1</SceneryNr>" "$dir/Level000.xml" || { echo "FAIL: the second save did not keep the new scenery"; exit 1; }
echo "PASS: Level000.xml, Level000.jpg ($pic) and Level000_t.jpg ($thumb) saved $saves times"
