/*
 * Pointer state becomes paint here. Update first settles whether the press belongs to the UI, then
 * reads the selected tool, and casts a ray only for a release or a held colour drag. Of the hit,
 * only textureCoord.x goes on to the generator, so a stroke is placed along the piece and covers
 * its whole girth.
 */
#include "painting/Painter.h"

#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "painting/ColorToolPanel.h"
#include "painting/PaintingMaterialGenerator.h"
#include "painting/PaintingToolPanel.h"
#include "painting/PatternToolPanel.h"

namespace qh {

bool Painter::CastAtPointer(RaycastHit& hit) const {
  if (!cam) return false;
  return Physics::Raycast(engine(), cam->ScreenPointToRay(input().mousePosition()), hit, kRayLength, HitMask);
}

void Painter::Update() {
  Input& in = input();
  // A press on a button (a palette over the piece) is no stroke.
  if (in.GetMouseButtonDown(0)) pressOnUi_ = UiEventSystem::For(engine()).IsPointerOverUi(in.mousePosition());
  // The flag outlasts the press frame, so dragging from a widget onto the piece paints nothing,
  // and the release frame is swallowed too.
  if (pressOnUi_) {
    if (in.GetMouseButtonUp(0)) pressOnUi_ = false;
    return;
  }
  // A missing tool panel reads as kNone, which matches no branch below, so the later uses of the
  // pointer need no null check.
  const int tool = PaintingToolPanel ? PaintingToolPanel->GetSelectedItem() : PaintingToolPanel::kNone;
  if (in.GetMouseButtonUp(0)) {
    RaycastHit hit;
    if (CastAtPointer(hit)) {
      if (tool == PaintingToolPanel::kCarving) {
        Log::Write("Rzeźbienia");
      } else if (tool == PaintingToolPanel::kPattern) {
        auto* panel = PaintingToolPanel->GetSelectedPanel<PatternToolPanel>();
        TexturePtr pattern = panel ? panel->GetPattern() : nullptr;
        if (pattern && paintingGenerator) paintingGenerator->DrawBitmapRepeat(*pattern, hit.textureCoord.x);
      } else if (tool == PaintingToolPanel::kOils) {
        Log::Write("Oleje");
      }
    }
  }
  if (in.GetMouseButton(0) && activePainting && tool == PaintingToolPanel::kColor && paintingGenerator) {
    RaycastHit hit;
    auto* panel = PaintingToolPanel->GetSelectedPanel<ColorToolPanel>();
    if (panel && CastAtPointer(hit)) {
      Rgba c = panel->GetColor();
      // Alpha serves as the mix share here: an old byte 0 under a target of 200 becomes 139, then
      // 181 in the next frame.
      c.a = kBandAlpha;
      paintingGenerator->DrawHorizontalLine(hit.textureCoord.x, kBandWidth, c);
    }
  }
}

}  // namespace qh
