#pragma once
// The painting scene's controller: marks the piece as painted, selects the start colour,
// shows the first level's hint, and leaves back to turning or on to the finished piece.
#include "engine/scene/Component.h"

namespace qh {

class ColorToolPanel;
class PaintingMaterialGenerator;
class PaintingToolPanel;
class SceneObject;
class WoodProfileRenderer;

class PaintingSceneController : public Component {
 public:
  qh::WoodProfileRenderer* WoodProfileRenderer = nullptr;
  qh::PaintingMaterialGenerator* PaintingMaterialGenerator = nullptr;
  qh::ColorToolPanel* ColorToolPanel = nullptr;
  qh::PaintingToolPanel* PaintingToolPanel = nullptr;
  int StartColorSelected = -1;  // negative: no colour chosen at start
  SceneObject* TipPaint = nullptr;

  void Start() override;
  void Update() override;
  // Back to turning; the paint is discarded there.
  void Back();
  // Hands the paint layer over and goes on to the finished piece.
  void Done();
};

}  // namespace qh
