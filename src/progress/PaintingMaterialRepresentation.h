#pragma once
// The finished paint layer handed from the painting scene to the finished-piece scene.
// Held in memory only; never part of a project file.
#include <memory>

#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"

namespace qh {

class PaintingMaterialRepresentation {
 public:
  TexturePtr mainTexture;

  void Set(TexturePtr texture) { mainTexture = std::move(texture); }
  void ApplyToMaterial(Material& material) const { material.mainTexture = mainTexture; }
};

using PaintingMaterialRepresentationPtr = std::shared_ptr<PaintingMaterialRepresentation>;

}  // namespace qh
