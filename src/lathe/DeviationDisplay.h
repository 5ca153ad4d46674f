#pragma once
// The score explained: the level's target outline coloured by how far the piece is from it at
// each point (green while the score would stay at 95, yellow to red beyond), with the live score
// and the largest deviation in a readout. It reads the very distances the score is made of.
#include <vector>

#include "engine/core/Color.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"
#include "progress/FormCompare.h"

namespace qh {

class MeshFilter;
class MeshRenderer;
class Text;

// On a child of the silhouette display: the ribbon is drawn in the display's own units.
class DeviationDisplay : public Component {
 public:
  FormCompare* compare = nullptr;
  Text* readout = nullptr;
  SceneObject* legend = nullptr;  // the colour scale, shown with the ribbon
  float width = 0.09f;            // of the ribbon, profile units
  float refreshTime = 0.25f;

  void Start() override;
  void Update() override;
  void Toggle() { SetShown(!shown_); }
  void SetShown(bool on);
  bool shown() const { return shown_; }

  const FormCompare::Deviation& deviation() const { return deviation_; }
  const std::vector<Rgba>& pointColors() const { return colors_; }

 private:
  void Refresh();

  bool shown_ = false;
  float wait_ = 0;
  FormCompare::Deviation deviation_;
  std::vector<Rgba> colors_;
  TexturePtr strip_;  // one pixel per target point
  MeshFilter* filter_ = nullptr;
  MeshRenderer* renderer_ = nullptr;
};

}  // namespace qh
