#pragma once
// Short-hands for scene files that build widget trees in code.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/ui/Text.h"

namespace qh {

class Canvas;
class RectTransform;
class Scene;
class SceneObject;

// A root screen canvas authored for refResolution (match: 0 width, 1 height).
Canvas* CreateCanvas(Scene& scene, std::string name, Vec2 refResolution = {1920, 1080}, float match = 1,
                     int sortingOrder = 0);

// A widget object under parent: anchors (both at anchor when anchorMax is omitted), its
// pivot's offset from them and its size beyond the anchors' span.
RectTransform* CreateWidget(Scene& scene, std::string name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                            Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f});
inline RectTransform* CreateWidget(Scene& scene, std::string name, SceneObject* parent, Vec2 anchor,
                                   Vec2 anchoredPosition, Vec2 size) {
  return CreateWidget(scene, std::move(name), parent, anchor, anchor, anchoredPosition, size);
}
// A widget that fills its parent.
RectTransform* CreateStretched(Scene& scene, std::string name, SceneObject* parent);
// A text filling its parent less `inset` on each side; it takes no pointer presses, so the
// control under it gets them.
Text* CreateLabel(Scene& scene, std::string name, SceneObject* parent, const std::string& text, float fontSize,
                  Rgba color, TextAnchor alignment, Vec2 inset = {0, 0});

}  // namespace qh
