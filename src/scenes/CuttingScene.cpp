// The turning scene as an editor would have saved it: the lathe and the workshop, the piece,
// the tools with their motion, cutting, shavings and sounds, the camera and the backdrop, the
// target silhouette and the on-screen controls.
#include <cmath>
#include <sstream>

#include "content/models/LatheModels.h"
#include "content/models/StageLights.h"
#include "content/models/WorkshopModels.h"
#include "content/sounds/Sounds.h"
#include "content/wood/WoodPictures.h"
#include "control/Knob.h"
#include "control/MoveToolByKnob.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "cutting/ToolCuttingComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "content/ui/UiPictures.h"
#include "geometry/Easing.h"
#include "lathe/CuttingSceneCameraControll.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/CuttingSounds.h"
#include "lathe/Lathe.h"
#include "lathe/LatheCarriage.h"
#include "lathe/LatheCarriageRight.h"
#include "lathe/LatheElementsController.h"
#include "lathe/LatheTailstock.h"
#include "lathe/PartedOffPieces.h"
#include "lathe/PreviewSceneController.h"
#include "lathe/ScobsGenerator.h"
#include "lathe/ToolRenderer.h"
#include "lathe/ToolSoundPlacement.h"
#include "lathe/ToolsSounds.h"
#include "lathe/WoodRotation.h"
#include "presentation/AutoBackground.h"
#include "profile/ProfileVolume.h"
#include "profile/WoodProfile.h"
#include "progress/FormChanger.h"
#include "progress/FormPositioner.h"
#include "progress/GetWoodProfileFromGobal.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelSprites.h"
#include "progress/WoodProfileRepresentation.h"
#include "render/WoodMaterial.h"
#include "render/WoodProfileRenderer.h"
#include "scenes/PieceShowcase.h"
#include "scenes/DeviationControls.h"
#include "scenes/ShowMeControl.h"
#include "scenes/UndoControls.h"
#include "scenes/TurningLayout.h"
#include "scenes/WideViewFieldOfView.h"
#include "scenes/TurningScenes.h"
#include "scenes/TurningUi.h"

namespace qh {

namespace {

// Gives the shavings the colour of the piece's wood once the piece wears its material.
class WoodChipColour : public Component {
 public:
  ParticleEmitter* emitter = nullptr;
  WoodProfile* profile = nullptr;
  void Update() override {
    if (!emitter || !profile || !profile->WoodMaterial || profile->WoodMaterial == applied_) return;
    applied_ = profile->WoodMaterial;
    Rgba c = applied_->DefaultOilColor;
    if (const TexturePtr& t = applied_->MainTexture) {
      // The picture's average, from a coarse grid of samples.
      Rgba sum{0, 0, 0, 0};
      int n = 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x, ++n) {
          Rgba p = t->GetPixelBilinear((static_cast<float>(x) + 0.5f) / 8, (static_cast<float>(y) + 0.5f) / 8);
          sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, 1};
        }
      c = {sum.r / static_cast<float>(n), sum.g / static_cast<float>(n), sum.b / static_cast<float>(n), 1};
    }
    // Fresh shavings are lighter than the surface they come from.
    auto lift = [](float v, float k) { return std::fmin(v * k + 0.05f, 1.0f); };
    emitter->startColor = {{lift(c.r, 0.95f), lift(c.g, 0.95f), lift(c.b, 0.95f), 1},
                           {lift(c.r, 1.25f), lift(c.g, 1.25f), lift(c.b, 1.2f), 1}};
  }

 private:
  const WoodMaterial* applied_ = nullptr;
};

// The device's back key (Escape on a keyboard) asks before leaving, and a second press keeps
// turning; in the preview it closes the preview.
class BackKey : public Component {
 public:
  CuttingSceneController* cutting = nullptr;
  PreviewSceneController* preview = nullptr;
  void Update() override {
    if (!input().GetKeyDown(Key::Escape)) return;
    if (preview) {
      preview->Back();
    } else if (cutting) {
      if (cutting->AreYouSureDialog && cutting->AreYouSureDialog->activeSelf()) cutting->BackCancel();
      else cutting->BackToMenu();
    }
  }
};

// Frames the preview's piece once it holds the turned profile (and again when the window's
// shape changes), and has the studio drawn anew into the backdrop for it.
class PreviewFraming : public Component {
 public:
  Camera* camera = nullptr;
  WoodProfile* profile = nullptr;
  SceneObject* sweep = nullptr;  // the studio sweep, sized to the piece
  // The piece's stand-in in the backdrop, where it casts its shadow on the sweep; the piece
  // turns only about its own axis, so that shadow holds while the player turns it.
  SceneObject* standIn = nullptr;
  AutoBackground* backdrop = nullptr;
  void LateUpdate() override {
    if (!backdrop || !standIn || !profile || !camera) return;
    auto* mf = profile->GetComponent<MeshFilter>();
    auto* mr = profile->GetComponent<MeshRenderer>();
    if (!mf || !mf->mesh || mf->mesh->vertices.empty() || !mr) return;
    const float aspect = camera->aspect();
    if (mf->mesh->version() == drawnVersion_ && aspect == drawnAspect_) return;
    drawnVersion_ = mf->mesh->version();
    drawnAspect_ = aspect;
    const Transform& piece = profile->sceneObject()->transform;
    standIn->transform.SetPosition(piece.position());
    standIn->transform.SetRotation(piece.rotation());
    standIn->transform.SetLocalScale(piece.lossyScale());
    standIn->GetComponent<MeshFilter>()->mesh = mf->mesh;
    standIn->GetComponent<MeshRenderer>()->SetSharedMaterial(mr->sharedMaterial());
    backdrop->RefreshBackgroundCamera();
    backdrop->RefreshImage();
  }
  void Update() override {
    if (!camera || !profile || profile->Points->empty()) return;
    float aspect = camera->aspect();
    if (aspect == framedAspect_ && profile->Points == framedPoints_) return;
    framedAspect_ = aspect;
    framedPoints_ = profile->Points;
    FramePiece(*camera, *profile, *profile->sceneObject());
    if (!sweep) return;
    float lo = 1e30f, hi = -1e30f, radius = 0.1f;
    for (const auto& p : *profile->Points) {
      lo = std::fmin(lo, p->position.x);
      hi = std::fmax(hi, p->position.x);
      radius = std::fmax(radius, -p->position.y);
    }
    sweep->transform.SetPosition(profile->sceneObject()->transform.TransformPoint({(lo + hi) * 0.5f, 0, 0}));
    sweep->transform.SetLocalScale(Vec3::one() * radius);
  }

 private:
  float framedAspect_ = 0;
  ProfilePointListPtr framedPoints_;
  uint64_t drawnVersion_ = ~uint64_t{0};
  float drawnAspect_ = 0;
};

// Remembers how the piece looked once it had received the current project.
class PieceReport : public Component {
 public:
  WoodProfile* profile = nullptr;
  std::string atStart;
  void Update() override {
    if (atStart.empty() && profile) atStart = DescribeProfile(*profile);
  }
};

// What the turning scene adds to the tool of the layout: its blade's look and handle, the
// shavings in the wood's colour and the cutting sound.
void DressTool(Scene& scene, const TurningObjects& o, const AudioClipPtr& cuttingClip) {
  SceneObject* obj = o.tool->sceneObject();
  if (auto* r = obj->GetComponent<MeshRenderer>())
    r->SetSharedMaterial(models::PropMaterial("Blade", {0.78f, 0.8f, 0.84f, 1}, nullptr, 0.9f, 0.8f));
  obj->AddComponent<ToolRenderer>()->Tool = o.tool;
  models::AddChiselHandle(scene, obj->transform, o.tool->width, o.tool->thickness);

  SceneObject* scobs = scene.CreateObject("Scobs", &obj->transform);
  auto* emitter = scobs->AddComponent<ParticleEmitter>();
  emitter->shape.type = ParticleShapeType::Cone;
  emitter->shape.angle = 35;
  emitter->shape.radius = 0.05f;
  emitter->startSpeed = {2, 5};
  emitter->startSize = {0.05f, 0.12f};
  emitter->startLifetime = {0.6f, 1.4f};
  emitter->gravity = {0, -9.81f, 0};
  emitter->drag = 0.8f;
  emitter->maxParticles = 600;
  auto* chips = obj->AddComponent<WoodChipColour>();
  chips->emitter = emitter;
  chips->profile = o.profile;
  auto* scobsGen = obj->AddComponent<ScobsGenerator>();
  scobsGen->ParticleGenerator = emitter;
  scobsGen->toolMoveComp = o.motion;
  auto* source = obj->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->volume = 0.7f;
  obj->AddComponent<ToolsSounds>()->cuttingClip = cuttingClip;
  auto* placement = obj->AddComponent<ToolSoundPlacement>();
  placement->tool = o.tool;
  placement->motion = o.motion;
  placement->camera = o.camera;
  placement->source = source;
  placement->cuttingClip = cuttingClip;
  static const AudioClipPtr sanding = sounds::SandingLoop();
  placement->sandingClip = sanding;
}

// Keeps the two knobs side by side and the labels inside their buttons on screens narrower
// than 16:9 (the strip is authored for a 16:9 screen, 365 canvas units wide).
class FitKnobs : public Component {
 public:
  RectTransform* strip = nullptr;
  Knob* knobs[2] = {nullptr, nullptr};
  void Update() override {
    if (!strip) return;
    float width = strip->size().x;
    float size = std::fmin(kKnobSize, width * 0.44f);
    if (size == size_) return;
    size_ = size;
    if (labels_.empty())
      for (Text* t : sceneObject()->GetComponentsInChildren<Text>(true)) labels_.push_back({t, t->fontSize});
    float k = std::fmin(1.0f, width / 365.0f);
    for (auto& l : labels_) l.first->fontSize = l.second * k;
    for (Knob* k : knobs) {
      if (!k) continue;
      RectTransform::Of(k->sceneObject())->sizeDelta = {size, size};
      k->HolderDistance = size * 0.34f;
      Transform& t = k->transform();
      if (t.childCount() > 0) RectTransform::Of(t.GetChild(0)->sceneObject())->sizeDelta = {size * 0.3f, size * 0.3f};
      k->UpdateHolderPosition();
    }
  }

 private:
  float size_ = 0;
  std::vector<std::pair<Text*, float>> labels_;
};

// The knobs of the layout, side by side at the bottom of the control strip (moved onto it, so
// that the strip's panel lies under them and the back dialog over them).
void PlaceKnobs(Scene& scene, const TurningObjects& o) {
  SceneObject* strip = scene.FindIncludingInactive("ControlStrip");
  static const TexturePtr dial = ui::DiscTexture(128, {0.32f, 0.3f, 0.28f, 1}, {0.62f, 0.58f, 0.5f, 1});
  static const TexturePtr holder = ui::DiscTexture(48, {0.95f, 0.74f, 0.3f, 1}, {0.5f, 0.35f, 0.12f, 1}, 0.2f);
  const struct {
    Knob* knob;
    float x;
  } knobs[] = {{o.knobLeftRight, 0.27f}, {o.knobUpDown, 0.73f}};
  for (auto k : knobs) {
    if (!k.knob) continue;
    RectTransform* r = RectTransform::Of(k.knob->sceneObject());
    if (strip) {
      k.knob->transform().SetParent(&strip->transform, false);
      r->anchorMin = r->anchorMax = {k.x, 0.15f};
    } else {
      r->anchorMin = r->anchorMax = {kControlStripShare * k.x, 0.15f};
    }
    r->anchoredPosition = {0, 0};
    r->sizeDelta = {kKnobSize, kKnobSize};
    k.knob->HolderDistance = kKnobSize * 0.34f;
    if (auto* face = k.knob->sceneObject()->GetComponent<Image>()) {
      face->texture = dial;
      face->color = {1, 1, 1, 1};
    }
    Transform& t = k.knob->transform();
    if (t.childCount() > 0)  // the holder is the dial's first child
      if (auto* h = t.GetChild(0)->sceneObject()->GetComponent<Image>()) {
        h->texture = holder;
        h->color = {1, 1, 1, 1};
      }
  }
  if (strip) {
    auto* fit = strip->AddComponent<FitKnobs>();
    fit->strip = RectTransform::Of(strip);
    fit->knobs[0] = o.knobLeftRight;
    fit->knobs[1] = o.knobUpDown;
  }
}

}  // namespace

TurningSounds MakeTurningSounds() {
  // Synthesised once per process: every load of the scene shares the clips.
  static const TurningSounds clips{sounds::SpindleStart(), sounds::SpindleRunning(), sounds::SpindleStop(),
                                   sounds::CuttingLoop(), sounds::ButtonClick(), sounds::WoodKnock()};
  return clips;
}

std::string DescribeProfile(const WoodProfile& profile) {
  const auto& pts = *profile.Points;
  float minY = 0, maxX = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    minY = i == 0 ? pts[i]->position.y : std::fmin(minY, pts[i]->position.y);
    maxX = i == 0 ? pts[i]->position.x : std::fmax(maxX, pts[i]->position.x);
  }
  std::ostringstream s;
  s << "points=" << pts.size() << " minY=" << minY << " maxX=" << maxX
    << " volume=" << static_cast<float>(ProfileVolume(profile));
  return s.str();
}

void ReportTurningAtEnd(const Engine& engine) {
  Scene* cutting = engine.scenes.GetSceneByName("Cutting");
  if (!cutting) return;
  auto* report = cutting->FindObjectOfType<PieceReport>(true);
  if (!report || !report->profile) return;
  if (!report->atStart.empty()) Log::Write("Cutting: piece at start " + report->atStart);
  Log::Write("Cutting: piece now " + DescribeProfile(*report->profile));
}

std::string SaveTurnedPiece(const Engine& engine) {
  Scene* cutting = engine.scenes.GetSceneByName("Cutting");
  auto* report = cutting ? cutting->FindObjectOfType<PieceReport>(true) : nullptr;
  if (!report || !report->profile) return "";
  WoodProfileRepresentation rep = WoodProfileRepresentation::GetFromWoodProfile(*report->profile);
  rep.Name = WoodProfileRepresentation::GenerateName();
  return rep.SaveWoodToFile();
}

void PrepareCurrentLevelBlank() {
  auto& global = GlobalSceneController::Get();
  if (global.CurrentWoodProfile) return;
  // Without the main menu in front, the progress is read here (a broken file is logged and
  // the game starts at the level in memory).
  global.GameState.TryLoadFromFile();
  WoodShape shape = global.GetCurrentLevel()->Shape;
  if (shape.width <= 0 || shape.height <= 0) shape = {1, 5, 1.5f, std::nullopt};
  WoodProfile blank;
  blank.Width = shape.width;
  blank.Height = shape.height;
  blank.GenerateStartPoints(5);
  blank.WoodMaterialNr = shape.materialNumber;
  auto rep = std::make_shared<WoodProfileRepresentation>(WoodProfileRepresentation::GetFromWoodProfile(blank));
  rep->Name = WoodProfileRepresentation::GenerateName();
  global.CurrentWoodProfile = rep;
}

void BuildCuttingScene(Scene& scene) {
  PrepareCurrentLevelBlank();
  auto& global = GlobalSceneController::Get();
  TurningLayoutOptions options;
  if (const auto& project = global.CurrentWoodProfile)
    // The lathe is set up for the project's blank; the piece takes the project when it starts.
    options.blank = {project->MaterialNumber, project->Width, project->Height, std::nullopt};
  TurningObjects o = BuildTurningLayout(scene, options);
  models::BuildWorkshopObjects(scene, TurningLayout::kPiecePosition);
  models::AddWorkshopLights(scene);
  o.camera->backgroundColor = {0.16f, 0.13f, 0.11f, 1};
  o.cameraControl->Eaging->Ease = Ease::EaseInOutQuad;
  o.piece->AddComponent<GetWoodProfileFromGobal>();
  o.piece->AddComponent<PieceReport>()->profile = o.profile;

  TurningSounds clips = MakeTurningSounds();
  SceneObject* latheObj = o.lathe->sceneObject();
  latheObj->AddComponent<AudioSource>()->playOnAwake = false;
  auto* cuttingSounds = latheObj->AddComponent<CuttingSounds>();
  cuttingSounds->latheOnClip = clips.latheOn;
  cuttingSounds->latheRunningClip = clips.latheRunning;
  cuttingSounds->latheOffClip = clips.latheOff;
  DressTool(scene, o, clips.cutting);
  // What is parted off drops onto the bed's ways (their top 3.9 behind the axis).
  auto* parted = o.piece->AddComponent<PartedOffPieces>();
  parted->profile = o.profile;
  parted->knockClip = clips.knock;
  parted->groundHeight = -(TurningLayout::kPiecePosition.z + 3.9f);
  // Thrown hard enough to roll off the front way (its edge 2.33 below the axis) and drop to the
  // workshop floor (12 behind the axis), clear of the chisel: there it lies in the open, pale
  // on the dark boards, not hidden behind the piece, the tool rest and the carriage.
  parted->groundEdgeY = TurningLayout::kPiecePosition.y - 2.33f;
  parted->floorHeight = -(TurningLayout::kPiecePosition.z + 12);
  parted->launchVelocity = {1.4f, -2.4f, 0.6f};

  // The static workshop is drawn once into the backdrop.
  auto* background = scene.CreateObject("AutoBackgroundController")->AddComponent<AutoBackground>();
  background->Camera = o.camera;
  background->BackgroundLayer = models::kStaticPropsMask;
  for (SceneObject* moving : {o.props.tailstock, o.props.carriageRight})
    if (moving) background->RedrawWhenMoved(*moving);
  auto* wideView = o.cameraObject->AddComponent<WideViewFieldOfView>();
  wideView->Camera = o.camera;
  wideView->VerticalFieldOfView = TurningLayout::kFieldOfView;
  wideView->CoveredShare = kControlStripShare;
  wideView->AutoBackground = background;

  // The level's target silhouette beside the piece (level mode only).
  SceneObject* form = scene.CreateObject("Form");
  auto* display = form->AddComponent<SpriteRenderer>();
  display->color = {1, 1, 1, 0.85f};
  auto* positioner = form->AddComponent<FormPositioner>();
  positioner->Camera = o.camera;
  positioner->Tool = o.tool;
  EnsureLevelSprites(global.LevelCollection);
  form->AddComponent<FormChanger>()->SpriteDisplay = display;

  auto* ctl = scene.CreateObject("CuttingSceneController")->AddComponent<CuttingSceneController>();
  ctl->Lathe = o.lathe;
  ctl->LatheElementsController = o.latheElements;
  ctl->WoodProfile = o.profile;
  ctl->Tool = o.tool;
  ctl->ToolParentFront = TurningLayout::kToolParentPosition;
  ctl->ToolParentSide = TurningLayout::kToolParentSidePosition;
  ctl->AutoBackground = background;
  ctl->CuttingSceneCameraControll = o.cameraControl;
  ctl->CuttingSounds = cuttingSounds;

  TurningUiLinks links;
  links.controller = ctl;
  links.tool = o.tool;
  links.motion = o.motion;
  links.clickClip = clips.click;
  BuildTurningUi(scene, links);
  PlaceKnobs(scene, o);
  ctl->sceneObject()->AddComponent<BackKey>()->cutting = ctl;
  Autoplayer* player = AddShowMeControl(scene, *ctl);
  if (player)
    if (SceneObject* showMe = scene.FindIncludingInactive("ShowMe")) {
      // The strip's fifth row, above the knobs.
      RectTransform* r = RectTransform::Of(showMe);
      r->anchorMin = {0, 1 - 5 * 160.0f / 1080};
      r->anchorMax = {1, 1 - 4 * 160.0f / 1080};
      if (auto* img = showMe->GetComponent<Image>()) {
        // Nine slices, like the strip's other buttons, so its rounded ends are not stretched.
        img->type = ImageType::Sliced;
        img->border = {20, 20, 20, 20};
        img->texture = ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 1}, {0.55f, 0.5f, 0.45f, 1});
      }
    }
  AddUndoControls(scene, *ctl, player);
  AddDeviationControls(scene, *ctl);
  AddTurnYourPhoneScreen(scene);
}

void BuildPreviewScene(Scene& scene) {
  // The controller comes first so that the piece starts after it has received the profile.
  auto* ctl = scene.CreateObject("PreviewSceneController")->AddComponent<PreviewSceneController>();
  SceneObject* camObj = scene.CreateObject("Main Camera");
  auto* camera = camObj->AddComponent<Camera>();
  camera->fieldOfView = 30;
  camera->backgroundColor = {0.86f, 0.84f, 0.8f, 1};
  camera->depth = 10;
  // The piece stands in a lit studio: a warm, matte sweep that takes its shadow.
  SceneObject* sweep = models::AddModel(scene, "StudioSweep", nullptr, models::StudioSweepMesh(),
                                        models::PropMaterial("StudioSweep", {0.82f, 0.78f, 0.72f, 1}, nullptr, 0, 0.12f));
  if (auto* r = sweep->GetComponent<MeshRenderer>()) r->castShadows = false;
  // The sweep is drawn once into the backdrop, with the piece's shadow on it; live, only the
  // piece's own pixels pay for the soft penumbra, so its shadow on itself has no hard, stepped
  // edge.
  constexpr int kPreviewStudioLayer = 11;
  sweep->layer = kPreviewStudioLayer;
  SceneObject* standIn = scene.CreateObject("PreviewWoodInBackdrop");
  standIn->layer = kPreviewStudioLayer;
  standIn->AddComponent<MeshFilter>();
  standIn->AddComponent<MeshRenderer>();
  auto* backdrop = scene.CreateObject("PreviewBackdrop")->AddComponent<AutoBackground>();
  backdrop->Camera = camera;
  backdrop->BackgroundLayer = 1u << kPreviewStudioLayer;
  models::LightRig lights = models::StudioRig();
  lights.softShadows = true;
  models::AddLightRig(scene, "PreviewLights", lights);

  SceneObject* wood = scene.CreateObject("PreviewWood");
  auto* profile = wood->AddComponent<WoodProfile>();
  wood->AddComponent<MeshFilter>();
  wood->AddComponent<MeshRenderer>();
  auto* renderer = wood->AddComponent<WoodProfileRenderer>();
  renderer->profile = profile;
  renderer->vertPerCircle = 64;
  ctl->WoodProfile = profile;
  BuildPreviewUi(scene, *ctl, *wood);
  ctl->sceneObject()->AddComponent<BackKey>()->preview = ctl;
  auto* framing = camObj->AddComponent<PreviewFraming>();
  framing->camera = camera;
  framing->profile = profile;
  framing->sweep = sweep;
  framing->standIn = standIn;
  framing->backdrop = backdrop;
}

void RegisterTurningScenes(SceneManager& scenes) {
  scenes.Register("Cutting", BuildCuttingScene);
  scenes.Register("Preview", BuildPreviewScene);
}

}  // namespace qh
