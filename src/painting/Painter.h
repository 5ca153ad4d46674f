#pragma once
// Turns touches on the piece into strokes: a ray from the camera through the pointer onto the
// piece's collider gives the axial texture coordinate; a held drag paints a band in the chosen
// colour, a release stamps the chosen pattern around the piece.
#include "engine/scene/Component.h"

namespace qh {

class Camera;
class PaintingMaterialGenerator;
class PaintingToolPanel;
struct RaycastHit;

class Painter : public Component {
 public:
  static constexpr float kBandWidth = 0.05f;  // of the layer's width
  static constexpr float kBandAlpha = 0.7f;   // each frame mixes this much of the colour in
  static constexpr float kRayLength = 100;

  Camera* cam = nullptr;
  int HitMask = -1;
  PaintingMaterialGenerator* paintingGenerator = nullptr;
  qh::PaintingToolPanel* PaintingToolPanel = nullptr;
  bool activePainting = false;

  void Update() override;

 private:
  bool CastAtPointer(RaycastHit& hit) const;
  bool pressOnUi_ = false;  // the present press began on a widget: it is the widget's
};

}  // namespace qh
