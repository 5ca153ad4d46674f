#!/usr/bin/env bash
# The 3D export of an autoplayed level, checked by a real mesh tool: one part, no open or
# backwards edge, no facet to remove, add or reverse, and the volume of the profile turned about
# its axis. Also the card template and the refusal of a piece with no wood left.
# Usage: export_check.sh CLI OUTDIR
set -euo pipefail
cli=$1 out=$2
if ! command -v admesh >/dev/null 2>&1; then
  echo "SKIP: admesh is not installed (scripts/deps.sh installs it)"
  exit 77
fi
rm -rf "$out" && mkdir -p "$out"
export QUERNHOLLOW_DATA_DIR="$out/data"
"$cli" autoplay 7
project="$QUERNHOLLOW_DATA_DIR/LatheProjects/Level007.xml"
"$cli" export "$project" "$out/piece.stl" --segments 128 --scale 20 | tee "$out/export.log"
report=$(admesh "$out/piece.stl")
echo "$report" | sed -n '/Facet Status/,$p'
field() { echo "$report" | sed -n "s/^$1 *: *\([0-9.-]*\).*/\1/p" | head -n 1; }
for name in "Facets with 1 disconnected edge" "Total disconnected facets" "Degenerate facets" "Edges fixed" \
            "Facets removed" "Facets added" "Facets reversed" "Backwards edges"; do
  [ "$(field "$name")" = 0 ] || { echo "FAIL: $name is $(field "$name")"; exit 1; }
done
[ "$(field "Number of parts")" = 1 ] || { echo "FAIL: the solid is in $(field "Number of parts") parts"; exit 1; }
volume=$(echo "$report" | sed -n 's/.*Volume *: *\([0-9.]*\).*/\1/p')
# The profile's own volume of revolution, from the project's points (frustum by frustum), in mm3.
expected=$(tr '<' '\n' <"$project" | sed -n 's/^[xy]>\(.*\)/\1/p' | paste - - |
           awk -v s=20 'NR > 1 { ra = -py; rb = -$2; if (ra < 0) ra = 0; if (rb < 0) rb = 0;
                                 v += ($1 - px) * (ra*ra + ra*rb + rb*rb) }
                        { px = $1; py = $2 } END { if (v < 0) v = -v; printf "%.3f", v * 3.14159265358979 / 3 * s*s*s }')
awk -v a="$volume" -v b="$expected" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(b > 0 && d <= 0.005 * b) }' ||
  { echo "FAIL: volume $volume mm3, the profile turned gives $expected mm3"; exit 1; }
echo "PASS: closed solid of $volume mm3 (profile: $expected mm3)"

"$cli" export "$project" "$out/piece.obj" --segments 32
for f in piece.obj piece.mtl piece_wood.jpg; do [ -s "$out/$f" ] || { echo "FAIL: no $f"; exit 1; }; done
"$cli" template "$project" "$out/piece.svg"
grep -q '<polyline id="profile"' "$out/piece.svg" && grep -q 'id="scalebar"' "$out/piece.svg" ||
  { echo "FAIL: the template lacks its outline or scale bar"; exit 1; }

# A piece parted into nothing is refused with one line and status 1.
empty="$out/empty.xml"
printf '%s' '<?xml version="1.0" encoding="utf-8"?><WoodProfileRepresentation><MaterialNumber>2</MaterialNumber><Width>4</Width><Height>1</Height><Points><Vector2><x>0</x><y>0</y></Vector2><Vector2><x>4</x><y>0</y></Vector2></Points><Name>empty</Name></WoodProfileRepresentation>' >"$empty"
set +e
err=$("$cli" export "$empty" "$out/empty.stl" 2>&1 >/dev/null); status=$?
set -e
[ "$status" = 1 ] && [ "$(echo "$err" | wc -l)" = 1 ] && [ ! -e "$out/empty.stl" ] ||
  { echo "FAIL: an empty piece gave status $status and '$err'"; exit 1; }
echo "PASS: refused: $err"
