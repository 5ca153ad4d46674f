#pragma once
// A panel that creates its own elements from a template and lays them out in a row or a
// column, wrapping to the next one at its edge; the colour and pattern pickers derive from it.
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class PaintingToolPanel;
class SceneObject;

class ToolPanel : public Component {
 public:
  int SelectedItem = 0;
  // Makes one element under the panel: a button whose first child is an image.
  std::function<SceneObject*(SceneObject& panel)> ElementTemplate;
  Vec2 FirstElementPosition{50, 5};
  Vec2 NextElementDiff{100, 0};
  qh::PaintingToolPanel* PaintingToolPanel = nullptr;
  bool Wrap = false;
  bool Horizontal = false;
  std::vector<SceneObject*> GOList;
  Vec2 panelSize;
  bool generated = false;

  static constexpr Rgba kChosenTint{0, 1, 0.24f, 1};

  void Start() override { StartElements(); }
  // Generates the elements once, reading the panel's size first.
  void StartElements();
  // Element n (generating first if needed); null past the end.
  SceneObject* GetElementAt(int n);

  virtual void GenerateElements() = 0;
  // A new element from the template, placed after the last one (see the layout rules).
  virtual SceneObject* AddElement();
  // Tints the image of the given element green and the others white.
  virtual void ChangeSelectorPosition(SceneObject* element);
  // Drag painting starts.
  void Choosed();
};

}  // namespace qh
