#pragma once
// The gallery's grid: tiles made from a template, laid out in rows and columns from the top
// left, selected one at a time through a toggle group; its own height covers every row so
// that a scroll view can reach them all.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace qh {

class ContentScript;
class SceneObject;
class ToggleGroup;

class ContentCreator : public Component {
 public:
  // Makes one tile under the given parent: an object with a ContentScript and a Toggle.
  std::function<SceneObject*(SceneObject* parent)> ContentTemplate;
  Vec2 firstContentPos{0, 0};
  Vec2 contentDistance{100, -100};
  int32_t maxColumns = 3;
  int32_t maxRows = 3;
  ToggleGroup* toggleGroup = nullptr;
  std::vector<ContentScript*> Contents;

  void AddContent(SpritePtr sprite, const std::string& name);
  // The tile of the first toggle that is on, or null.
  ContentScript* GetSelectedElement() const;
  void RefreshContentsPositions();
  void RefreshContentHeight();
  void DeleteAllContents();
};

}  // namespace qh
