#pragma once
// One kind of blank: its wood picture, the blurred picture shown while spinning, the
// materials of the turning, painting and finished-piece scenes, and the grain mapping.
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Tuple.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"
#include "render/TextureRings.h"

namespace qh {

class WoodProfile;
class MeshRenderer;

enum class RingsType { Standard = 0, Sin = 1 };

class WoodMaterial : public Component {
 public:
  TexturePtr MainTexture;
  TexturePtr SpeedTexture;
  MaterialPtr Material;
  MaterialPtr PaintingMaterial;
  MaterialPtr ReadyMaterial;
  Rgba DefaultOilColor{0.78f, 0.52f, 0.35f, 1};
  qh::RingsType RingsType = qh::RingsType::Standard;
  bool GenerateOnStart = false;
  MaterialPtr MaterialSpeed;
  Tuple2<int, int> MaterialSpeedSize{256, 256};  // width, height
  MaterialPtr TransparentMaterial;
  bool IsTransparent = false;

  // Supplies SpeedTexture on demand (content bakes it lazily); called by RefreshTexture
  // when the blurred picture is needed and not there yet.
  std::function<TexturePtr()> speedTextureProvider;

  void Start() override;

  Vec2 GetTextureUVs(const WoodProfile& profile, float alpha, int pointNr) const;
  Vec2 GetTextureHighSpeedUVs(const WoodProfile& profile, float alpha, int pointNr) const;
  // Standard or Sin; null for any other value.
  TextureRingsPtr GetTextureRingFromType() const;
  void SetMeshRenderer(MeshRenderer* renderer, bool highSpeed, bool painting, bool ready);
  void RefreshTexture(bool highSpeed);
  void SetTransparent(bool transparent) { IsTransparent = transparent; }
  // Bakes the blurred picture into MaterialSpeed and writes it next to the data directory.
  void GenerateSpeedMaterial();
};

}  // namespace qh
