#pragma once
// The tool selector of the painting scene: which tool is chosen (none, oils, colour, pattern,
// carving), where its marker sits and which option panel is open.
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace qh {

class Painter;
class RectTransform;

class PaintingToolPanel : public Component {
 public:
  static constexpr int kNone = -1, kOils = 0, kColor = 1, kPattern = 2, kCarving = 3;

  RectTransform* Selector = nullptr;       // the marker
  qh::Painter* Painter = nullptr;
  std::vector<Vec2> SelectorPositions;      // marker's anchored position per tool
  std::vector<SceneObject*> Panels;         // option panel per tool (may be empty)
  int selected = kNone;

  // Selects a tool; the marker moves only for a new, valid number.
  void OnlySelect(int nr);
  // Bound to the tool buttons: selects and shows that tool's panel.
  void Select(int nr);
  // Shows the selected tool's panel and hides the others; drag painting stops.
  void ShowHidePanels();
  int GetSelectedItem() const { return selected; }
  void Unselect() { selected = kNone; }

  // The component of that type on the selected tool's panel, or null.
  template <class T>
  T* GetSelectedPanel() const {
    if (selected < 0 || static_cast<size_t>(selected) >= Panels.size() || !Panels[static_cast<size_t>(selected)])
      return nullptr;
    return Panels[static_cast<size_t>(selected)]->GetComponent<T>();
  }
};

}  // namespace qh
