#!/usr/bin/env bash
# Screenshots of the moments a player sees, for judging the looks: the turning scene in its three
# views while cutting, the preview, a part falling off the piece, the portrait screen of each scene,
# the road through painting, the finished piece, the menu and the gallery, and their panels.
#   scripts/shots.sh [OUT_DIR] [WxH ...]      (default: shots, 1920x1080 2340x1080)
# Uses the game built by the ci preset (QH_GAME overrides); needs xvfb-run. Progress is kept in a
# fresh directory so every run starts as a new player.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-shots}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1920x1080 2340x1080)
game=${QH_GAME:-build/ci/app/quernhollow}
[ -x "$game" ] || { echo "shots: no game at $game (build with: cmake --build --preset ci)" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The turning scene: the Narrow chisel in the wood, then each view, then the preview.
cat > "$work/views.script" <<'EOF'
wait 0.5
click StartStopLathe
wait 0.3
click ChangeTool:Narrow
wait 0.2
press 0.5 0.1
move 0.55 0.2
wait 0.2
move 0.6 0.55
wait 1.5
screenshot @OUT@_front.png
release
click ChangeViewToRight
wait 1.2
screenshot @OUT@_right.png
click ChangeViewToLeft
wait 1.2
screenshot @OUT@_left.png
click ChangeViewToFront
wait 1.2
click Preview
wait 1.5
screenshot @OUT@_preview.png
quit
EOF

# The chisel goes through near the tailstock end; the slice falls onto the bed.
cat > "$work/parting.script" <<'EOF'
wait 0.5
click StartStopLathe
wait 0.3
click ChangeTool:Narrow
wait 0.2
press 0.5 0.1
move 0.6 0.1
wait 0.3
move 0.64 0.1
wait 0.3
move 0.64 0.3
wait 0.5
move 0.64 0.5
wait 0.5
move 0.64 0.7
wait 0.5
move 0.64 0.9
wait 0.5
move 0.64 0.95
wait 1.5
move 0.64 0.99
wait 1.2
screenshot @OUT@_parting1.png
wait 0.3
screenshot @OUT@_parting2.png
wait 0.3
screenshot @OUT@_parting3.png
wait 1
screenshot @OUT@_parting4.png
quit
EOF

# From the menu through a level turned by SHOW ME, a band of paint, the finished piece and its
# sceneries, saved, to the gallery.
cat > "$work/road.script" <<'EOF'
wait 0.5
screenshot @OUT@_menu.png
click StartGame
wait 1.3
click GoToCutting
wait 2.0
click ShowMe
wait 16
screenshot @OUT@_turned.png
click Painting
wait 0.6
click SelectTool:1
wait 0.2
click Color:13
wait 0.2
press 0.6 0.6
wait 0.5
release
wait 1.5
screenshot @OUT@_painting.png
click PaintingDone
wait 1.5
screenshot @OUT@_ready.png
click NextScenery
wait 1.0
screenshot @OUT@_ready_scenery.png
click ClickedOnName
wait 1.5
click Restart
wait 0.5
click OpenGallery
wait 1.0
screenshot @OUT@_gallery.png
quit
EOF

# The later scenes' panels and dialogs: the menu's info and blank pages, the painting palette
# and patterns, the finished piece posed, the gallery's picture and its removal question.
cat > "$work/panels.script" <<'EOF2'
wait 0.8
click OpenInfo
wait 0.4
screenshot @OUT@_menu_info.png
click CloseInfo
click StartCreate
wait 1.5
screenshot @OUT@_menu_blanks.png
click GoToCutting
wait 2.0
click Painting
wait 0.8
click SelectTool:1
wait 0.3
screenshot @OUT@_painting_colours.png
click SelectTool:2
wait 0.3
screenshot @OUT@_painting_patterns.png
click PaintingDone
wait 1.5
click ChangeIsSelect
wait 0.5
screenshot @OUT@_ready_pose.png
click Done
wait 0.5
click LoadMainMenu
wait 1.0
click OpenGallery
wait 1.0
press 0.11 0.7
release
click Open
wait 0.5
screenshot @OUT@_gallery_open.png
click CloseReadyWoodDialog
click Remove
wait 0.3
screenshot @OUT@_gallery_remove.png
quit
EOF2

run() {  # SIZE SCRIPT SCENE...
  local size=$1 script=$2
  shift 2
  local data="$work/data_${size}_$(basename "$script" .script)"
  mkdir -p "$data"
  sed "s#@OUT@#$out/$size#g" "$script" > "$script.$size"
  echo "shots: $size $(basename "$script" .script)"
  SDL_AUDIODRIVER=dummy QUERNHOLLOW_DATA_DIR="$data" xvfb-run -a -s "-screen 0 ${size}x24" \
    "$game" --size "$size" "$@" --script "$script.$size" > "$work/log" 2>&1 ||
    { tail -5 "$work/log" >&2; echo "shots: $size $(basename "$script") failed" >&2; exit 1; }
}

for size in "${sizes[@]}"; do
  run "$size" "$work/views.script" --scene Cutting
  run "$size" "$work/parting.script" --scene Cutting
  run "$size" "$work/road.script"
  run "$size" "$work/panels.script"
  # The same screen held upright.
  w=${size%x*} h=${size#*x}
  printf 'wait 0.8\nscreenshot @OUT@_portrait.png\nquit\n' > "$work/portrait.script"
  for scene in Cutting MainMenu Painting Ready Gallery; do
    sed "s#_portrait#_portrait_$scene#" "$work/portrait.script" > "$work/portrait_$scene.script"
    run "${h}x${w}" "$work/portrait_$scene.script" --scene "$scene"
  done
done
echo "shots: pictures in $out"
