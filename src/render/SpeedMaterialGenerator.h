#pragma once
// Bakes the blurred picture of a spinning piece: every pixel is the average colour of one
// ring of the grain mapping over the wood picture.
#include "engine/core/Color.h"
#include "engine/core/Tuple.h"
#include "engine/gfx/Material.h"
#include "render/TextureRings.h"

namespace qh {

class SpeedMaterialGenerator {
 public:
  virtual ~SpeedMaterialGenerator() = default;

  MaterialPtr BaseMaterial;     // its main texture is blurred
  TextureRingsPtr TextureRings;  // the grain mapping to average
  Tuple2<int, int> MaterialSize{256, 256};

  // Bakes and makes the new picture the main texture of toMaterial.
  virtual void GenerateSpeedMaterial(const MaterialPtr& toMaterial);
  virtual Rgba GetColorForXY(float x, float y);

  // The bake alone; null when there is nothing to read or no mapping.
  TexturePtr Bake();
};

}  // namespace qh
