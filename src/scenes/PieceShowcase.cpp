#include "scenes/PieceShowcase.h"

#include <algorithm>
#include <cmath>

#include "content/models/LatheModels.h"
#include "content/models/StageLights.h"
#include "content/wood/WoodPictures.h"
#include "engine/core/Mathf.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
#include "progress/WoodProfileRepresentation.h"
#include "render/WoodProfileRenderer.h"
#include "ui/EscEndGame.h"
#include "ui/Rotate.h"

namespace qh {

namespace {

// Keeps the camera framing the piece when the window changes shape or the piece its size.
class KeepFramed : public Component {
 public:
  WoodProfile* profile = nullptr;
  void LateUpdate() override {
    auto* cam = GetComponent<Camera>();
    if (cam && profile) FramePiece(*cam, *profile, *profile->sceneObject());
  }
};

// The lathe stands in a photographer's studio instead of the workshop: the sweep lies where the
// workshop floor was (the lathe is seen from above, so its floor is behind it along +z) and
// curves up towards the camera past the top of the lathe, lit like the preview.
void BuildStudio(Scene& scene, const models::LatheObjects& lathe) {
  if (lathe.floor) lathe.floor->SetActive(false);
  if (SceneObject* bench = scene.Find("Workbench")) bench->SetActive(false);
  constexpr float kScale = 1.5f, kFloorZ = 12;
  SceneObject* sweep = models::AddModel(scene, "StudioSweep", nullptr, models::StudioSweepMesh(),
                                        models::PropMaterial("StudioSweep", {0.8f, 0.76f, 0.7f, 1}, nullptr, 0, 0.12f));
  // The sweep's up becomes -z (towards the camera), its far wall +y.
  sweep->transform.SetEulerAngles({-90, 0, 0});
  sweep->transform.SetLocalScale(Vec3::one() * kScale);
  sweep->transform.SetPosition({0, -3 * kScale, kFloorZ - 1.15f * kScale});
  if (auto* r = sweep->GetComponent<MeshRenderer>()) r->castShadows = false;
  // Live, the shadows are as soft as the device affords; the command-line picture is drawn
  // once into a target and gets the full filter.
  models::AddLightRig(scene, "ShowcaseLights", models::StudioRig());
}

}  // namespace

void FramePiece(Camera& camera, const WoodProfile& profile, const SceneObject& piece, float widthShare, float reachLeft) {
  // Bounds of the piece in its own plane: x along the axis, radius from the profile.
  float minX = 0, maxX = profile.Width, radius = profile.Height;
  if (profile.OrientatedPoints && !profile.OrientatedPoints->empty()) {
    minX = 1e30f;
    maxX = -1e30f;
    radius = 0;
    for (const auto& p : *profile.OrientatedPoints) {
      minX = std::min(minX, p->position.x);
      maxX = std::max(maxX, p->position.x);
      radius = std::max(radius, -p->position.y);
    }
  }
  radius = std::max(radius, 0.1f);
  minX -= std::max(reachLeft, 0.0f);
  const Vec3 centre = piece.transform.TransformPoint({(minX + maxX) * 0.5f, 0, 0});
  const float halfW = std::max((maxX - minX) * 0.5f, 0.1f) * 1.5f, halfH = radius * 2.2f;
  const float tanV = std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
  const float aspect = std::max(camera.aspect() * std::clamp(widthShare, 0.1f, 1.0f), 0.1f);
  const float dist = std::max(halfH / tanV, halfW / (tanV * aspect)) + radius;
  // Slightly from above, as a turner sees the work.
  const float pitch = 12;
  camera.transform().SetEulerAngles({pitch, 0, 0});
  const Vec3 back = camera.transform().forward() * -dist;
  camera.transform().SetPosition(centre + back);
}

PieceShowcase BuildPieceShowcase(Scene& scene, const WoodProfileRepresentation* project, int vertPerCircle) {
  PieceShowcase s;
  AddWoodMaterials(scene);

  s.piece = scene.CreateObject("Wood");
  s.profile = s.piece->AddComponent<WoodProfile>();
  s.piece->AddComponent<MeshFilter>();
  s.piece->AddComponent<MeshRenderer>();
  s.renderer = s.piece->AddComponent<WoodProfileRenderer>();
  s.renderer->profile = s.profile;
  s.renderer->vertPerCircle = vertPerCircle;
  if (project) {
    project->SetWoodProfile(*s.profile);
  } else {
    s.profile->Width = 5;
    s.profile->Height = 1.2f;
    s.profile->GenerateStartPoints(5);
    s.profile->SetMaterialByNr(1);
  }
  // The lathe's axis through the origin, the chuck's face at x = 0.
  models::LatheObjects lathe = models::BuildLatheObjects(scene, {0, 0, 0}, s.profile->Width);
  models::AddChuck(scene, s.piece->transform);
  BuildStudio(scene, lathe);

  SceneObject* camObj = scene.CreateObject("Main Camera");
  s.camera = camObj->AddComponent<Camera>();
  s.camera->fieldOfView = 30;
  s.camera->nearClip = 0.1f;
  s.camera->farClip = 200;
  s.camera->backgroundColor = {0.55f, 0.52f, 0.48f, 1};  // the sweep beyond its edges
  camObj->AddComponent<KeepFramed>()->profile = s.profile;
  FramePiece(*s.camera, *s.profile, *s.piece);
  return s;
}

void RegisterShowcaseScene(SceneManager& scenes) {
  scenes.Register(kShowcaseScene, [](Scene& scene) {
    PieceShowcase s = BuildPieceShowcase(scene);
    // Slow enough that the turned mesh keeps the grain picture rather than the blurred one.
    s.piece->AddComponent<Rotate>()->RotateSpeed = {-60, 0, 0};
    scene.CreateObject("EscEndGame")->AddComponent<EscEndGame>();
  });
}

}  // namespace qh
