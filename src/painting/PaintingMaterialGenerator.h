#pragma once
// Owns the paint layer of the piece in the painting scene and the material that wears it, and
// offers the strokes: a colour band around the piece and a pattern stamped up its whole height.
#include "engine/core/Color.h"
#include "engine/core/Tuple.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"

namespace qh {

class MeshRenderer;
class WoodMaterial;

class PaintingMaterialGenerator : public Component {
 public:
  PaintingMaterialGenerator();
  ~PaintingMaterialGenerator() override;

  Rgba AlbedoColor{1, 1, 1, 1};
  Tuple2<int, int> DetailsAlbedoSize{1024, 1024};  // width, height
  // The wood kind whose picture and gloss are used; found by the current piece's material
  // number when empty.
  qh::WoodMaterial* woodMaterial = nullptr;
  TexturePtr DetailsAlbedoTexture;  // the paint layer
  MeshRenderer* mr = nullptr;

  void Start() override;

  void SetMaterialFromWood();
  virtual MaterialPtr CreateMaterial();
  static TexturePtr CreateDetailsTexture(int width, int height);
  void ReplaceBitmap(const TexturePtr& source);
  // A band from axial position px (0 .. 1) th of the layer's width wide, mixed by col.a.
  void DrawHorizontalLine(float px, float th, const Rgba& col);
  // The pattern stamped at axial position px as many whole times as fit up the layer.
  void DrawBitmapRepeat(const Texture& pattern, float px);
  // Hands the paint layer over to the finished-piece scene.
  void SetPaintingMaterialRepresentation();

  // Connects the wood materials to the generators (idempotent): a wood material creates its
  // painting material through the generator that accompanies it, and the finished piece
  // wears the handed-over layer.
  static void InstallWoodMaterialHooks();
  // The generator accompanying a wood material: on the same object, or using it.
  static PaintingMaterialGenerator* For(const qh::WoodMaterial& material);

 private:
  void ShowLayer();
};

}  // namespace qh
