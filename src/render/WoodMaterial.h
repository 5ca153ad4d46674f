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
class WoodMaterial;

enum class RingsType { Standard = 0, Sin = 1 };

// The painting subsystem plugs in here (it sits above this one): whether a painting
// generator accompanies a material, the new painting material it creates on each refresh,
// handing it the piece's renderer, and applying the finished paint layer to a renderer.
// Unset hooks mean "no painting generator" and "no painting hand-over record".
struct WoodMaterialPaintingHooks {
  std::function<bool(WoodMaterial&)> hasGenerator;
  std::function<MaterialPtr(WoodMaterial&)> createMaterial;
  std::function<void(WoodMaterial&, MeshRenderer*)> setGeneratorRenderer;
  // True when a hand-over record existed and was applied to the renderer's own copy.
  std::function<bool(MeshRenderer*)> applyHandOver;
};

class WoodMaterial : public Component {
 public:
  WoodMaterial();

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

  // Pictures made on demand (content generates them lazily): a provider is called when its
  // picture is needed and the field is still empty. SetMeshRenderer asks for them, so only
  // the materials a piece actually wears are ever generated; RefreshTexture alone uses what
  // is there. Code that reads the picture directly (painting) calls EnsureMainTexture().
  std::function<TexturePtr()> mainTextureProvider;
  std::function<TexturePtr()> speedTextureProvider;
  TexturePtr EnsureMainTexture();
  TexturePtr EnsureSpeedTexture();

  void Start() override;

  Vec2 GetTextureUVs(const WoodProfile& profile, float alpha, int pointNr) const;
  Vec2 GetTextureHighSpeedUVs(const WoodProfile& profile, float alpha, int pointNr) const;
  // One ring of the turned mesh: out[k] is GetTextureHighSpeedUVs (highSpeed) or
  // GetTextureUVs at alphas[k], with sines[k] = std::sin(alphas[k]) given.
  void GetRingUVs(const WoodProfile& profile, int pointNr, bool highSpeed, const float* alphas, const float* sines,
                  int count, Vec2* out) const;
  // Standard or Sin; null for any other value.
  TextureRingsPtr GetTextureRingFromType() const;
  void SetMeshRenderer(MeshRenderer* renderer, bool highSpeed, bool painting, bool ready);
  void RefreshTexture(bool highSpeed);
  void SetTransparent(bool transparent) { IsTransparent = transparent; }
  static WoodMaterialPaintingHooks& PaintingHooks();

  // Bakes the blurred picture into MaterialSpeed and writes it next to the data directory.
  void GenerateSpeedMaterial();
};

}  // namespace qh
