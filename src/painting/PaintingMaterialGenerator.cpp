/*
 * Keeps one paint layer per generator and routes wood materials to it. A wood material reaches its
 * generator through the installed hooks and the list of live generators; CreateMaterial then makes
 * a blank layer, and Start fills it with an earlier painted picture or the material's own. Strokes
 * change the layer's pixels, upload what changed and put the layer on the renderer. The global
 * scene controller carries the layer beyond this component.
 */
#include "painting/PaintingMaterialGenerator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "painting/TexturePainting.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"
#include "render/WoodMaterial.h"

namespace qh {

namespace {

// Holds plain pointers that own nothing; the constructor and destructor keep the list in step with
// the living generators. As a function's static it is built on first use, whatever the order of
// static initialisation.
std::vector<PaintingMaterialGenerator*>& Live() {
  static std::vector<PaintingMaterialGenerator*> live;
  return live;
}

int Floor(float v) { return static_cast<int>(std::floor(v)); }

}  // namespace

PaintingMaterialGenerator::PaintingMaterialGenerator() {
  InstallWoodMaterialHooks();
  Live().push_back(this);
}

PaintingMaterialGenerator::~PaintingMaterialGenerator() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The generator constructed first wins when several match. The null test on the scene object keeps
// two components without an object from counting as companions.
PaintingMaterialGenerator* PaintingMaterialGenerator::For(const qh::WoodMaterial& material) {
  for (PaintingMaterialGenerator* g : Live()) {
    if (g->woodMaterial == &material) return g;
    if (g->sceneObject() && g->sceneObject() == material.sceneObject()) return g;
  }
  return nullptr;
}

void PaintingMaterialGenerator::InstallWoodMaterialHooks() {
  auto& hooks = WoodMaterial::PaintingHooks();
  // The hooks are shared by all wood materials, so one installation serves every generator, and a
  // filled hasGenerator stands for all four. The lambdas capture nothing and look the generator up
  // at each call, so they stay usable after a generator is destroyed.
  if (hooks.hasGenerator) return;
  hooks.hasGenerator = [](WoodMaterial& m) { return For(m) != nullptr; };
  hooks.createMaterial = [](WoodMaterial& m) -> MaterialPtr {
    PaintingMaterialGenerator* g = For(m);
    MaterialPtr created = g ? g->CreateMaterial() : nullptr;
    // Without a material of its own the piece keeps the wood's painting material.
    return created ? created : m.PaintingMaterial;
  };
  hooks.setGeneratorRenderer = [](WoodMaterial& m, MeshRenderer* r) {
    if (PaintingMaterialGenerator* g = For(m)) g->mr = r;
  };
  // Returns false if nothing was handed over, or if the renderer or its material is null; true
  // means the representation was applied.
  hooks.applyHandOver = [](MeshRenderer* r) {
    const auto& rep = GlobalSceneController::Get().PaintingMatRepresentation;
    if (!rep || !r) return false;
    MaterialPtr own = r->material();
    if (!own) return false;
    rep->ApplyToMaterial(*own);
    return true;
  };
}

void PaintingMaterialGenerator::Start() {
  if (!woodMaterial) SetMaterialFromWood();
  // A renderer on the same object takes precedence over one set earlier through the hook.
  if (auto* r = GetComponent<MeshRenderer>()) mr = r;
  if (!mr) return;
  MaterialPtr material = mr->material();
  if (!material) return;
  TexturePtr source = material->GetTexture(MaterialProperty::MainTex);
  auto& global = GlobalSceneController::Get();
  // An earlier painted layer wins over the material's own picture. Its pixels are copied into the
  // present layer, and the comparison below avoids copying a texture onto itself.
  if (global.PaintedTexture) source = global.PaintedTexture;
  if (source && DetailsAlbedoTexture && source != DetailsAlbedoTexture) ReplaceBitmap(source);
  if (woodMaterial && woodMaterial->PaintingMaterial && woodMaterial->PaintingMaterial != material)
    material->SetFloat(MaterialProperty::Glossiness, woodMaterial->PaintingMaterial->GetFloat(MaterialProperty::Glossiness, 0.5f));
  // Stored only after the earlier picture has been read and copied above; the other order would
  // lose it.
  if (DetailsAlbedoTexture) global.PaintedTexture = DetailsAlbedoTexture;
}

// Goes from material number to object name to component. If no object has that name, woodMaterial
// stays as it was, so CreateMaterial tests it again after the call.
void PaintingMaterialGenerator::SetMaterialFromWood() {
  auto& global = GlobalSceneController::Get();
  // The piece's own blank: in the free mode it is not the level's.
  int nr = global.CurrentWoodProfile ? global.CurrentWoodProfile->MaterialNumber
                                     : global.GetCurrentLevel()->Shape.materialNumber;
  if (!sceneObject()) return;
  SceneObject* obj = scene().Find(WoodProfile::MaterialName(nr));
  if (obj) woodMaterial = obj->GetComponent<qh::WoodMaterial>();
}

MaterialPtr PaintingMaterialGenerator::CreateMaterial() {
  if (!woodMaterial) SetMaterialFromWood();
  // Both early returns come before the layer is made. The hook then falls back to the wood's own
  // painting material, and the drawing methods do nothing while there is no layer.
  if (!woodMaterial) return nullptr;
  TexturePtr wood = woodMaterial->EnsureMainTexture();
  if (!wood) return nullptr;
  auto material = std::make_shared<Material>(ShaderKind::Standard);
  material->name = "Standard";
  material->mainTexture = wood;
  material->color = AlbedoColor;
  if (const MaterialPtr& own = woodMaterial->PaintingMaterial) {
    material->SetFloat(MaterialProperty::Glossiness, own->GetFloat(MaterialProperty::Glossiness, 0.5f));
    material->SetFloat(MaterialProperty::Metallic, own->GetFloat(MaterialProperty::Metallic, 0.0f));
    material->SetFloat(MaterialProperty::Sheen, own->GetFloat(MaterialProperty::Sheen, 0.0f));
  }
  material->EnableKeyword("_DETAIL_MULX2");
  // Each call puts a new transparent layer in place of the former one; paint is not carried over
  // here.
  DetailsAlbedoTexture = CreateDetailsTexture(DetailsAlbedoSize.p1, DetailsAlbedoSize.p2);
  material->SetTexture(MaterialProperty::DetailAlbedoMap, DetailsAlbedoTexture);
  material->SetFloat("_UVSec", 1);
  return material;
}

TexturePtr PaintingMaterialGenerator::CreateDetailsTexture(int width, int height) {
  auto t = std::make_shared<Texture>(width, height, TextureFormat::ARGB32, false);
  t->name = "PaintLayer";
  TexturePainting::FillColor(t, {0, 0, 0, 0});
  return t;
}

// The layer takes the main texture's place, so the wood picture stays visible only as far as
// ReplaceBitmap has copied it into the layer.
void PaintingMaterialGenerator::ShowLayer() {
  if (!mr) return;
  if (MaterialPtr m = mr->material()) m->SetTexture(MaterialProperty::MainTex, DetailsAlbedoTexture);
}

void PaintingMaterialGenerator::ReplaceBitmap(const TexturePtr& source) {
  if (!DetailsAlbedoTexture || !source) return;
  TexturePainting p(DetailsAlbedoTexture);
  p.ReplaceTexture(*source);
  p.Apply();
  ShowLayer();
}

void PaintingMaterialGenerator::DrawHorizontalLine(float px, float th, const Rgba& col) {
  if (!DetailsAlbedoTexture) return;
  TexturePainting p(DetailsAlbedoTexture);
  const float w = static_cast<float>(DetailsAlbedoTexture->width());
  // On a layer 1024 wide, px 0.5 and th 0.05 give x = 512 and wx = 51 (51.2 rounded down), so
  // columns 512 to 562 are painted over the full height.
  const int x = Floor(w * px), wx = Floor(w * th);
  p.DrawRectangle(x, 0, wx, DetailsAlbedoTexture->height(), col, true);
  p.ApplyColumns(x, wx);
  ShowLayer();
}

void PaintingMaterialGenerator::DrawBitmapRepeat(const Texture& pattern, float px) {
  if (!DetailsAlbedoTexture) return;
  TexturePainting p(DetailsAlbedoTexture);
  const int W = DetailsAlbedoTexture->width(), H = DetailsAlbedoTexture->height();
  const float r = static_cast<float>(pattern.height()) / static_cast<float>(H);
  const int x0 = Floor(static_cast<float>(W) * px);
  // Whole copies only, from the bottom row up; r accumulates as the stamps go up.
  float d = 0, c = r;
  int stamps = 0;
  // d is the bottom and c the top of the next copy, as shares of the height. A pattern 300 high on
  // 1024 rows is stamped at 0, 300 and 600; the fourth would end at 1200, so the top 124 rows stay
  // untouched. A pattern taller than the layer gives no stamp, and r > 0 keeps one of zero height
  // from looping forever.
  while (c <= 1 && r > 0) {
    p.CopyFromOtherTexture(pattern, x0, Floor(d * static_cast<float>(H)), true);
    d = c;
    c = c + r;
    ++stamps;
  }
  if (stamps > 0) p.ApplyColumns(x0, pattern.width());
  ShowLayer();
}

// Replaces any representation handed over before; the applyHandOver hook reads the new one from
// the global controller.
void PaintingMaterialGenerator::SetPaintingMaterialRepresentation() {
  auto rep = std::make_shared<PaintingMaterialRepresentation>();
  rep->Set(DetailsAlbedoTexture);
  GlobalSceneController::Get().PaintingMatRepresentation = rep;
}

}  // namespace qh
