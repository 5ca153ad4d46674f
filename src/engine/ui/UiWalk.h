#pragma once
// Internal: the widgets of the loaded canvases in drawing order, laid out for this frame.
#include <functional>
#include <vector>

#include "engine/core/Rect.h"

namespace qh {

class Canvas;
class Engine;
class Graphic;
struct UiQuad;

void WalkUi(const Engine& engine, const std::function<void(Canvas&, Graphic&)>& visit);

// The rectangle (screen pixels) that masks above a widget leave it; inactive when none does.
struct UiClip {
  bool active = false;
  Rect rect;
  bool Contains(Vec2 p) const { return !active || rect.Contains(p); }
};
void WalkUiClipped(const Engine& engine, const std::function<void(Canvas&, Graphic&, const UiClip&)>& visit);
// Cuts the quads from index `first` on to the clip: axis-aligned quads are trimmed (with
// their texture coordinates), quads wholly outside are dropped, others are kept.
void ClipQuads(std::vector<UiQuad>& quads, size_t first, const UiClip& clip);

}  // namespace qh
