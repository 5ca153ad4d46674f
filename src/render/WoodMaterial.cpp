/*
 * Chooses the grain mapping for a blank, keeps its pictures and materials in step, and dresses a
 * renderer for turning, painting or the finished piece. SetMeshRenderer is the main path: it
 * fetches missing pictures, lets RefreshTexture push them into the materials, then hands one
 * material to the renderer. Texture coordinates take a separate path through the shared mapping
 * objects, for one vertex or a whole ring. The painting hooks are one static set used by all
 * materials.
 */
#include "render/WoodMaterial.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
#include "render/SpeedMaterialGenerator.h"

namespace qh {

namespace {
// The mappings are const and hold no per-call state, so all materials can share them. kSin keeps
// the default aParameter, as does the object GetTextureRingFromType makes, so mesh and bake use
// the same grain.
const TextureRingsStandard kStandard;
const TextureRingsSin kSin;
const TextureRingsSpeed kSpeed;

const TextureRings* RingsFor(RingsType t) {
  switch (t) {
    case RingsType::Standard: return &kStandard;
    case RingsType::Sin: return &kSin;
  }
  return nullptr;
}

Vec2 Map(const TextureRings* rings, const WoodProfile& profile, float alpha, int pointNr) {
  const ProfilePointList& pts = *profile.OrientatedPoints;
  // An unknown grain type or a point outside the list maps to the picture's corner.
  if (!rings || pointNr < 0 || static_cast<size_t>(pointNr) >= pts.size()) return {};
  Vec2 uv = rings->GetTextureUVs(pts[static_cast<size_t>(pointNr)]->position, profile.Width, profile.Height, alpha);
  // A left-hand piece reads the picture mirrored along the axis: u = 0.2 becomes 0.8, v stays.
  // GetRingUVs has to mirror in the same way.
  if (profile.Orientation == CuttingOrientation::Left) uv.x = 1.0f - uv.x;
  return uv;
}
}  // namespace

WoodMaterial::WoodMaterial() {
  // Profiles find materials by component type, which only this layer knows.
  WoodProfile::SetMaterialLookup([](SceneObject& o) { return o.GetComponent<WoodMaterial>(); });
}

WoodMaterialPaintingHooks& WoodMaterial::PaintingHooks() {
  static WoodMaterialPaintingHooks hooks;
  return hooks;
}

void WoodMaterial::Start() {
  if (GenerateOnStart) EnsureMainTexture();
  // This puts MainTexture into Material, which the bake below takes as its base, so the order
  // matters.
  RefreshTexture(false);
  if (GenerateOnStart) GenerateSpeedMaterial();
  IsTransparent = false;
}

TexturePtr WoodMaterial::EnsureMainTexture() {
  // The provider's result is kept, so it runs once; if it returns null, the next call asks again.
  if (!MainTexture && mainTextureProvider) MainTexture = mainTextureProvider();
  return MainTexture;
}

TexturePtr WoodMaterial::EnsureSpeedTexture() {
  if (!SpeedTexture && speedTextureProvider) SpeedTexture = speedTextureProvider();
  return SpeedTexture;
}

Vec2 WoodMaterial::GetTextureUVs(const WoodProfile& profile, float alpha, int pointNr) const {
  return Map(RingsFor(RingsType), profile, alpha, pointNr);
}

Vec2 WoodMaterial::GetTextureHighSpeedUVs(const WoodProfile& profile, float alpha, int pointNr) const {
  return Map(&kSpeed, profile, alpha, pointNr);
}

void WoodMaterial::GetRingUVs(const WoodProfile& profile, int pointNr, bool highSpeed, const float* alphas,
                              const float* sines, int count, Vec2* out) const {
  const TextureRings* rings = highSpeed ? &kSpeed : RingsFor(RingsType);
  const ProfilePointList& pts = *profile.OrientatedPoints;
  if (!rings || pointNr < 0 || static_cast<size_t>(pointNr) >= pts.size()) {
    std::fill(out, out + count, Vec2{});
    return;
  }
  rings->GetRingUVs(pts[static_cast<size_t>(pointNr)]->position, profile.Width, profile.Height, alphas, sines, count, out);
  if (profile.Orientation == CuttingOrientation::Left)
    for (int k = 0; k < count; ++k) out[k].x = 1.0f - out[k].x;
}

TextureRingsPtr WoodMaterial::GetTextureRingFromType() const {
  // The member RingsType hides the enum of the same name here, hence the qh:: in the case labels.
  switch (RingsType) {
    case qh::RingsType::Standard: return std::make_shared<TextureRingsStandard>();
    case qh::RingsType::Sin: return std::make_shared<TextureRingsSin>();
  }
  return nullptr;
}

void WoodMaterial::SetMeshRenderer(MeshRenderer* renderer, bool highSpeed, bool painting, bool ready) {
  // A piece is about to wear this material: make its pictures now (not when the scene starts,
  // where all materials start at once).
  EnsureMainTexture();
  if (highSpeed) EnsureSpeedTexture();
  // Runs before a material is picked because it may replace PaintingMaterial, and the renderer
  // must get the new one. It also runs when the renderer is null.
  RefreshTexture(highSpeed);
  if (!renderer) return;
  auto& hooks = PaintingHooks();
  if (!ready) {
    if (hooks.hasGenerator && hooks.hasGenerator(*this) && hooks.setGeneratorRenderer)
      hooks.setGeneratorRenderer(*this, renderer);
    // Painting takes precedence over transparency.
    renderer->SetMaterial(painting ? PaintingMaterial : (IsTransparent ? TransparentMaterial : Material));
  } else {
    renderer->SetMaterial(ReadyMaterial);
    if (hooks.applyHandOver) hooks.applyHandOver(renderer);
  }
}

void WoodMaterial::RefreshTexture(bool highSpeed) {
  // If the wanted picture is missing, t is null and the turning materials keep the one they have.
  // The painting and finished materials use MainTexture even at high speed.
  TexturePtr t = highSpeed ? SpeedTexture : MainTexture;
  if (t && Material) Material->mainTexture = t;
  if (t && TransparentMaterial) TransparentMaterial->mainTexture = t;
  auto& hooks = PaintingHooks();
  if (hooks.hasGenerator && hooks.hasGenerator(*this) && hooks.createMaterial) {
    PaintingMaterial = hooks.createMaterial(*this);
  } else if (MainTexture && PaintingMaterial) {
    PaintingMaterial->mainTexture = MainTexture;
  }
  if (ReadyMaterial) {
    ReadyMaterial->mainTexture = MainTexture;
    // Each refresh sets the colour back to the default oil, overwriting a colour set on
    // ReadyMaterial in between.
    ReadyMaterial->color = DefaultOilColor;
  }
}

void WoodMaterial::GenerateSpeedMaterial() {
  SpeedMaterialGenerator gen;
  gen.BaseMaterial = Material;
  gen.TextureRings = GetTextureRingFromType();
  gen.MaterialSize = MaterialSpeedSize;
  if (!MaterialSpeed) MaterialSpeed = std::make_shared<qh::Material>();
  // MaterialSpeed may still hold the picture of an earlier bake. Comparing with it afterwards
  // shows whether a new one was made, so an old picture is not written out as new.
  const TexturePtr before = MaterialSpeed->mainTexture;
  gen.GenerateSpeedMaterial(MaterialSpeed);
  if (!MaterialSpeed->mainTexture || MaterialSpeed->mainTexture == before) {
    Log::Write("GenerateSpeedMaterial: no readable wood picture to blur");
    return;
  }
  std::vector<uint8_t> jpg = MaterialSpeed->mainTexture->EncodeToJPG();
  // The picture goes beside the data directory, which must exist for "/.." to resolve.
  const std::string dataDir = FileSystem::PersistentDataPath();
  FileSystem::CreateDirectories(dataDir);
  std::string path = dataDir + "/../" + (MainTexture ? MainTexture->name : std::string("speed")) + ".jpg";
  // The view only points into jpg, which has to stay alive until the write returns.
  FileSystem::WriteAllAtomic(path, std::string_view(reinterpret_cast<const char*>(jpg.data()), jpg.size()));
  Log::Write(path);
}

}  // namespace qh
