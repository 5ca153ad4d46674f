// The finished-piece scene as an editor would have saved it: the piece on the picture layer,
// the sceneries around it, the backdrop that draws them once, the control column on the left
// (the part of the screen the saved picture leaves out), the posing panels, the score of a
// level and the saved-project dialog.
#include <algorithm>
#include <cmath>

#include "content/models/StageLights.h"
#include "content/sceneries/Sceneries.h"
#include "content/ui/UiPictures.h"
#include "content/wood/WoodPictures.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PlatformServices.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "presentation/AutoBackground.h"
#include "presentation/ReadySceneController.h"
#include "presentation/ReadyWoodDialog.h"
#include "services/AdsManager.h"
#include "presentation/SceneriesControler.h"
#include "presentation/Scenery.h"
#include "presentation/ShareClass.h"
#include "presentation/TransformButton.h"
#include "presentation/TransformController.h"
#include "presentation/TransformObjectByMouse.h"
#include "profile/WoodProfile.h"
#include "progress/FormCompare.h"
#include "progress/GetWoodProfileFromGobal.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelCompletedControll.h"
#include "progress/LevelSprites.h"
#include "progress/WoodProfileRepresentation.h"
#include "render/PieceSolid.h"
#include "render/WoodProfileRenderer.h"
#include "scenes/ReadyScenes.h"
#include "scenes/MenuUi.h"
#include "scenes/TurningScenes.h"
#include "scenes/TurningUi.h"
#include "ui/GameStatements.h"
#include "ui/Statement.h"

namespace qh {

namespace {

// The piece as a 3D model (STL, millimetres) beside its saved project; where the player cannot
// reach that directory it is handed on (downloaded or shared) as well.
void ExportSolid(const WoodProfile& profile, const std::string& name, PlatformServices& platform) {
  if (name.empty() || name == "noname") {
    GameStatements::ShowStatement("Save the piece first, then take its 3D model.", 3);
    return;
  }
  std::vector<Vec2> points;
  for (const auto& p : *profile.Points) points.push_back(p->position);
  try {
    // Validated like the project's own files: the name must not lead out of the directory.
    const std::string path = WoodProfileRepresentation::ModelPath(name);
    WritePieceStl(points, profile.Width, profile.Height, 128, kDefaultMillimetresPerUnit, path);
    Log::Write("3D model " + path);
    if (!platform.keepsFilesPrivate()) {
      GameStatements::ShowStatement("3D model saved as " + name + ".stl", 3);
      return;
    }
    const PlatformResult handed = platform.ShareFile(path);
    Log::Write("3D model handed on: " + handed.detail);
    GameStatements::ShowStatement(handed.ok ? "3D model: " + handed.detail
                                            : "Cannot hand on the 3D model: " + handed.detail,
                                  handed.ok ? 3 : 4);
  } catch (const std::exception& e) {
    GameStatements::ShowStatement(std::string("Cannot write the 3D model: ") + e.what(), 4);
  }
}

// The name the piece is stored under: that of the last save here, else that of a stored project
// (one opened from the gallery is saved already); empty while it was never saved.
std::string StoredName(const ShareClass& share) {
  if (!share.name.empty() && share.name != "noname") return share.name;
  const auto& project = GlobalSceneController::Get().CurrentWoodProfile;
  if (!project || !project->Name || project->Name->empty()) return "";
  try {
    return FileSystem::FileExists(WoodProfileRepresentation::ProjectFilePath(*project->Name)) ? *project->Name : "";
  } catch (const ProjectNameError&) {
    return "";
  }
}

const Rgba kColumn{0.1f, 0.085f, 0.075f, 0.94f};
const Rgba kButton{0.9f, 0.86f, 0.78f, 1};
const Rgba kAccent{1.0f, 0.78f, 0.35f, 1};
const Rgba kLabel{0.12f, 0.1f, 0.08f, 1};
const Rgba kLight{0.96f, 0.93f, 0.86f, 1};
const Rgba kNameCaption{0.2f, 0.17f, 0.15f, 1};  // a name shown on a button's place, not pressed

constexpr float kColumnShare = 0.19f;     // the left part the picture leaves out
constexpr float kTouch = 150;             // 9 mm on a 6.4-inch phone of 1080 x 2340
constexpr float kCaption = 36;            // a slider's caption above it
constexpr float kFieldOfView = 30;
constexpr float kCameraDistance = 21;
constexpr Vec3 kPieceSpot{-13.5f, 0, 0};   // where the default pose stands the piece

// A five-pointed star, white with a soft edge, transparent around it.
TexturePtr StarTexture(int size) {
  auto t = std::make_shared<Texture>(size, size);
  std::vector<Vec2> poly;
  for (int i = 0; i < 10; ++i) {
    float a = Mathf::PI / 2 + Mathf::PI * static_cast<float>(i) / 5;
    float r = (i % 2 == 0) ? 0.48f : 0.2f;
    poly.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
  }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      const int ss = 3;  // supersampling per axis
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          Vec2 p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / ss) / static_cast<float>(size),
                 (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / ss) / static_cast<float>(size)};
          bool in = false;
          for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
            if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
                p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
              in = !in;
          hits += in ? 1 : 0;
        }
      t->SetPixel(x, y, {1, 1, 1, static_cast<float>(hits) / (ss * ss)});
    }
  t->Apply();
  return t;
}

// The score as a bar and three stars (above 50, 80 and 95 points), from the level's FormCompare.
class ScoreView : public Component {
 public:
  FormCompare* score = nullptr;
  Image* bar = nullptr;
  Image* stars[3] = {nullptr, nullptr, nullptr};
  static constexpr float kStarAt[3] = {50, 80, 95};
  void Update() override {
    if (!score) return;
    const float p = score->GetComparePercent();
    if (bar) {
      bar->SetFillAmount(p / 100);
      bar->color = p > 95 ? Rgba{0.45f, 0.8f, 0.4f, 1} : kAccent;
    }
    for (int i = 0; i < 3; ++i)
      if (stars[i]) stars[i]->color = p > kStarAt[i] ? kAccent : Rgba{0.35f, 0.32f, 0.3f, 1};
  }
};

// Frames the posed piece and sets the scenery under it: the camera looks at the middle of the
// piece from a distance that fits it (within limits, so that the sceneries keep their scale),
// the piece in the middle of the part of the screen that the picture keeps, and the
// sceneries' surface follows the piece's lowest point, so that every pose stands on the
// bench, the shelf, the plinth or the table.
class FramePosedPiece : public Component {
 public:
  MeshFilter* piece = nullptr;
  Transform* sceneries = nullptr;
  Camera* camera = nullptr;
  void LateUpdate() override {
    if (!piece || !piece->mesh || piece->mesh->vertices.empty()) return;
    const Mat4 m = piece->transform().localToWorldMatrix();
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const Vec3& v : piece->mesh->vertices) {
      Vec3 w = m.MultiplyPoint3x4(v);
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    const float aspect = camera ? camera->aspect() : 0;
    if (lo == lo_ && hi == hi_ && aspect == aspect_) return;
    lo_ = lo;
    hi_ = hi;
    aspect_ = aspect;
    // The sceneries are modelled around a piece standing at kPieceSpot.
    if (sceneries) sceneries->SetPosition({(lo.x + hi.x) * 0.5f - kPieceSpot.x, lo.y, 0});
    if (camera) Frame(*camera, lo, hi);
  }

  static void Frame(Camera& cam, Vec3 lo, Vec3 hi) {
    const float tanV = std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float aspect = std::max(cam.aspect(), 0.1f);
    const float keptAspect = aspect * (1 - kColumnShare);
    const float halfH = (hi.y - lo.y) * 0.5f * 1.45f + 0.6f, halfW = (hi.x - lo.x) * 0.5f * 1.6f + 0.6f;
    const float dist = std::clamp(std::max(halfH / tanV, halfW / (tanV * keptAspect)), kMinDistance, kMaxDistance);
    // A little above the middle for a tall piece, so that it stands rather than floats.
    Vec3 target{(lo.x + hi.x) * 0.5f, lo.y + (hi.y - lo.y) * 0.5f + dist * 0.05f, (lo.z + hi.z) * 0.5f};
    Transform& t = cam.transform();
    t.SetEulerAngles({kPitch, 0, 0});
    const float shift = kColumnShare * tanV * aspect * dist;
    t.SetPosition(target - t.forward() * dist - t.right() * shift);
  }
  static constexpr float kMinDistance = 16, kMaxDistance = 36, kPitch = 8;

 private:
  Vec3 lo_, hi_;
  float aspect_ = -1;
};

// The device's back key takes the way out the scene offers: back to painting while that is
// shown, else (a passed level) on to the menu like MENU, which keeps the level's advance.
class ReadyBackKey : public Component {
 public:
  ReadySceneController* controller = nullptr;
  SceneObject* back = nullptr;
  SceneObject* menu = nullptr;
  void Update() override {
    if (!controller || !input().GetKeyDown(Key::Escape)) return;
    if (back && back->activeSelf()) controller->Back();
    else if (menu && menu->activeSelf()) controller->LoadMainMenu();
  }
};

// Rounded panels drawn nine-slice, so their corners stay round on any screen's proportions.
void Slice(Image* img, const TexturePtr& texture, float border) {
  img->texture = texture;
  img->type = ImageType::Sliced;
  img->border = {border, border, border, border};
  img->borderPixelsPerUnit = 1;
}

struct Ui {
  Scene& scene;
  TexturePtr button = ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 1}, {0.55f, 0.5f, 0.45f, 1});
  TexturePtr panel = ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 1}, {1, 1, 1, 1});

  Text* Label(SceneObject* parent, const std::string& text, float size, Rgba color, TextAnchor align) {
    return CreateLabel(scene, "Label", parent, text, size, color, align);
  }
  // A button in the cell [min, max] of parent.
  Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& text, Vec2 min, Vec2 max,
                     Rgba color, std::function<void()> onClick, Text** labelOut = nullptr) {
    RectTransform* r = CreateWidget(scene, name, parent, min, max, {0, 0}, {-12, -10});
    auto* img = r->sceneObject()->AddComponent<Image>();
    Slice(img, button, 22);
    img->color = color;
    auto* b = r->sceneObject()->AddComponent<Button>();
    // Kept clear of the rounded edge: a long caption wraps rather than touching it.
    Text* t = CreateLabel(scene, "Label", r->sceneObject(), text, 29, kLabel, TextAnchor::MiddleCenter, {10, 6});
    if (labelOut) *labelOut = t;
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
  }
  SceneObject* Panel(SceneObject* parent, const std::string& name, Vec2 min, Vec2 max, Rgba color) {
    RectTransform* r = CreateWidget(scene, name, parent, min, max, {0, 0}, {0, 0});
    auto* img = r->sceneObject()->AddComponent<Image>();
    Slice(img, panel, 22);
    img->color = color;
    return r->sceneObject();
  }
  // A labelled slider row in the cell [min, max] of parent; the slider is the row's only one.
  Slider* MakeSlider(SceneObject* parent, const std::string& name, const std::string& text, Vec2 min, Vec2 max,
                     float lo, float hi, std::function<void(float)> onChange) {
    RectTransform* row = CreateWidget(scene, name + "Row", parent, min, max, {0, 0}, {0, 0});
    // The caption above; below it the whole cell takes the finger, the track along its middle thin.
    RectTransform* labelCell = CreateWidget(scene, "Caption", row->sceneObject(), {0, 1}, {1, 1}, {0, -kCaption / 2}, {0, kCaption});
    Label(labelCell->sceneObject(), text, 29, kLight, TextAnchor::MiddleCenter);
    RectTransform* area = CreateWidget(scene, name, row->sceneObject(), {0, 0}, {1, 1}, {0, -kCaption / 2}, {-24, -kCaption});
    area->sceneObject()->AddComponent<Image>()->color = {0, 0, 0, 0};
    RectTransform* trackRect = CreateWidget(scene, "Track", area->sceneObject(), {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 24});
    auto* track = trackRect->sceneObject()->AddComponent<Image>();
    Slice(track, panel, 12);
    track->color = {0.32f, 0.29f, 0.26f, 1};
    track->raycastTarget = false;
    RectTransform* fill = CreateWidget(scene, "Fill", trackRect->sceneObject(), {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* fillImg = fill->sceneObject()->AddComponent<Image>();
    Slice(fillImg, panel, 12);
    fillImg->color = kAccent;
    fillImg->raycastTarget = false;
    RectTransform* handleArea = CreateStretched(scene, "HandleArea", trackRect->sceneObject());
    RectTransform* handle = CreateWidget(scene, "Handle", handleArea->sceneObject(), {0.5f, 0}, {0.5f, 1}, {0, 0}, {48, 24});
    auto* knob = handle->sceneObject()->AddComponent<Image>();
    knob->texture = ui::DiscTexture(64, kLight, {0.5f, 0.4f, 0.3f, 1});
    knob->raycastTarget = false;
    auto* s = area->sceneObject()->AddComponent<Slider>();
    s->fillRect = fill;
    s->handleRect = handle;
    s->SetMinValue(lo);
    s->SetMaxValue(hi);
    s->onValueChanged.AddListener(std::move(onChange));
    return s;
  }
};

struct Built {
  Camera* camera = nullptr;
  SceneObject* piece = nullptr;
  WoodProfile* profile = nullptr;
  WoodProfileRenderer* renderer = nullptr;
  TransformObjectByMouse* posing = nullptr;
  AutoBackground* background = nullptr;
  SceneriesControler* sceneries = nullptr;
  SceneObject* logo = nullptr;
};

Camera* BuildCamera(Scene& scene) {
  SceneObject* obj = scene.CreateObject("Main Camera");
  auto* cam = obj->AddComponent<Camera>();
  cam->fieldOfView = kFieldOfView;
  cam->nearClip = 0.5f;
  cam->farClip = 400;
  cam->backgroundColor = {0.08f, 0.07f, 0.06f, 1};
  cam->depth = 0;
  // The piece stands in the middle of the part of the screen that the picture keeps.
  const Engine& e = scene.engine();
  const float aspect = e.screen.height > 0 ? static_cast<float>(e.screen.width) / static_cast<float>(e.screen.height)
                                           : 16.0f / 9.0f;
  const float pitch = 7;
  const Vec3 target = kPieceSpot + Vec3{0, 3.2f, 0};
  const float halfWidth = std::tan(kFieldOfView * Mathf::Deg2Rad * 0.5f) * aspect * kCameraDistance;
  const float shift = kColumnShare * halfWidth;  // the kept part's centre lies right of the screen's
  obj->transform.SetEulerAngles({pitch, 0, 0});
  Vec3 pos = target - obj->transform.forward() * kCameraDistance;
  obj->transform.SetPosition({pos.x - shift, pos.y, pos.z});
  return cam;
}

Built BuildStage(Scene& scene) {
  Built b;
  sceneries::RegisterProfiles();
  AddWoodMaterials(scene);
  b.camera = BuildCamera(scene);

  b.piece = scene.CreateObject("Wood");
  b.piece->layer = kReadyLayer;
  b.profile = b.piece->AddComponent<WoodProfile>();
  b.piece->AddComponent<GetWoodProfileFromGobal>();
  b.piece->AddComponent<MeshFilter>();
  b.piece->AddComponent<MeshRenderer>();
  b.renderer = b.piece->AddComponent<WoodProfileRenderer>();
  b.renderer->profile = b.profile;
  b.renderer->vertPerCircle = 96;
  b.renderer->Ready = true;
  b.posing = b.piece->AddComponent<TransformObjectByMouse>();
  b.posing->profile = b.profile;
  b.posing->SetStartTransformSimple();
  b.posing->LoadTransformSimple(b.posing->transformSimple);

  SceneObject* all = scene.CreateObject("Sceneries");
  all->layer = kReadyLayer;
  auto* ctl = all->AddComponent<SceneriesControler>();
  const int count = static_cast<int>(sceneries::Designs().size());
  for (int i = 0; i < count; ++i) {
    SceneObject* s = sceneries::BuildScenery(scene, i, &all->transform, kReadyLayer);
    models::AddLightRig(scene, "SceneryLights", models::SceneryRig(i), &s->transform);
    auto* sc = s->AddComponent<Scenery>();
    sc->PostEffectsProfile = sceneries::Designs()[static_cast<size_t>(i)].profileName;
    sc->mainCam = b.camera;
    s->SetActive(i == 0);
    ctl->Sceneries.push_back(s);
  }
  b.sceneries = ctl;
  auto* frame = all->AddComponent<FramePosedPiece>();
  frame->piece = b.piece->GetComponent<MeshFilter>();
  frame->sceneries = &all->transform;
  frame->camera = b.camera;

  // The logo signs the lower right corner of the picture.
  {
    const Engine& e = scene.engine();
    const float aspect = e.screen.height > 0 ? static_cast<float>(e.screen.width) / static_cast<float>(e.screen.height)
                                             : 16.0f / 9.0f;
    const float d = 10, tanV = std::tan(kFieldOfView * Mathf::Deg2Rad * 0.5f);
    const float height = tanV * d * 2 * 0.05f;  // a twentieth of the picture's height
    float width = 0;
    b.logo = sceneries::BuildLogo(scene, &b.camera->transform(), kReadyLayer, height, &width);
    b.logo->transform.SetLocalPosition({tanV * aspect * d * 0.97f - width * 0.5f, -tanV * d * 0.9f, d});
    b.logo->transform.SetLocalRotation(Quat::identity());
  }
  b.logo->SetActive(false);

  b.background = scene.CreateObject("AutoBackgroundController")->AddComponent<AutoBackground>();
  b.background->Camera = b.camera;
  b.background->BackgroundLayer = 1u << kReadyLayer;
  // The default scenery's look, for the ways in that keep it.
  const std::string& look = sceneries::Designs()[0].profileName;
  b.background->PostEffects = look;
  b.camera->postProcessProfile = look;
  for (SceneObject* s : ctl->Sceneries) s->GetComponent<Scenery>()->autoBackground = b.background;
  return b;
}

}  // namespace

void BuildReadyScene(Scene& scene) {
  // Opened on its own (a script, a test), the scene shows the current level's blank.
  PrepareCurrentLevelBlank();
  auto& global = GlobalSceneController::Get();
  Built b = BuildStage(scene);
  Ui ui{scene};
  Canvas* canvas = CreateCanvas(scene, "ReadyCanvas", {1920, 1080}, 1);
  // On screens narrower than 16:9 the column keeps its width in canvas units and its
  // contents shrink with it, rather than squeezing the labels.
  canvas->screenMatch = CanvasScreenMatch::Expand;
  canvas->UpdateLayout();
  SceneObject* root = canvas->sceneObject();

  auto* ctl = scene.CreateObject("ReadySceneController")->AddComponent<ReadySceneController>();
  auto* share = ctl->sceneObject()->AddComponent<ShareClass>();

  // The control column.
  SceneObject* column = ui.Panel(root, "ReadyColumn", {0, 0}, {kColumnShare, 1}, kColumn);
  const bool levelMode = global.Mode == GameMode::Game && global.CurrentSceneControllerName != "GallerySceneController";

  // Score of the level: message, points, bar and stars.
  SceneObject* scorePanel = ui.Panel(column, "ScorePanel", {0.04f, 0.70f}, {0.96f, 0.985f}, {0.2f, 0.17f, 0.15f, 1});
  Text* description = ui.Label(CreateWidget(scene, "Description", scorePanel, {0, 0.72f}, {1, 1}, {0, 0}, {-16, 0})->sceneObject(),
                               "", 32, kLight, TextAnchor::MiddleCenter);
  Text* points = ui.Label(CreateWidget(scene, "Points", scorePanel, {0, 0.47f}, {1, 0.72f}, {0, 0}, {0, 0})->sceneObject(),
                          "", 44, kAccent, TextAnchor::MiddleCenter);
  RectTransform* barBack = CreateWidget(scene, "ScoreBar", scorePanel, {0.08f, 0.36f}, {0.92f, 0.44f}, {0, 0}, {0, 0});
  auto* barBackImg = barBack->sceneObject()->AddComponent<Image>();
  Slice(barBackImg, ui.panel, 10);
  barBackImg->color = {0.35f, 0.32f, 0.3f, 1};
  RectTransform* barFill = CreateStretched(scene, "ScoreBarFill", barBack->sceneObject());
  auto* bar = barFill->sceneObject()->AddComponent<Image>();
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  auto* view = scorePanel->AddComponent<ScoreView>();
  view->bar = bar;
  static const TexturePtr star = StarTexture(96);
  for (int i = 0; i < 3; ++i) {
    RectTransform* s = CreateWidget(scene, "Star", scorePanel, {0.3f + 0.2f * static_cast<float>(i), 0.18f}, {0, 0}, {76, 76});
    auto* img = s->sceneObject()->AddComponent<Image>();
    img->texture = star;
    img->raycastTarget = false;
    view->stars[i] = img;
  }
  scorePanel->SetActive(levelMode);

  auto* score = scorePanel->AddComponent<FormCompare>();
  score->profileToCompare = b.profile;
  score->refreshTime = 0;
  score->textToChange = points;
  EnsureLevelSprites(global.LevelCollection);
  view->score = score;
  auto* completion = scorePanel->AddComponent<LevelCompletedControll>();
  completion->formCompare = score;
  completion->description = description;

  // Actions in two columns of rows a finger tall, from the foot of the column up, below the score.
  SceneObject* actions = CreateStretched(scene, "Actions", column)->sceneObject();
  // col 0 or 1, or -1 for the whole row.
  auto cell = [&](int row, int col, const std::string& name, const std::string& text, Rgba color, std::function<void()> f) {
    const float y = 12 + kTouch * 0.5f + (kTouch + 10) * static_cast<float>(row);
    RectTransform* r = CreateWidget(scene, name + "Cell", actions, {col == 1 ? 0.5f : 0.03f, 0}, {col == 0 ? 0.5f : 0.97f, 0},
                                    {0, y}, {0, kTouch + 10});
    Button* button = ui.MakeButton(r->sceneObject(), name, text, {0, 0}, {1, 1}, color, std::move(f));
    return button;
  };
  auto* poseButton = cell(3, 1, "ChangeIsSelect", "POSE", kButton, {})->sceneObject();
  cell(3, 0, "NextScenery", "SCENERY", kButton, [&s = *b.sceneries] { s.NextScenery(); });
  cell(2, 0, "Done", "SAVE", kAccent, [ctl] { ctl->Done(); });
  cell(2, 1, "ShareImage", "SHARE", kButton, [share] { share->ShareImage(); });
  cell(1, 0, "SaveToGallery", "TO PICTURES", kButton, [share] { share->SaveToGallery(); });
  cell(1, 1, "Export3D", "3D MODEL", kButton, [share, profile = b.profile] {
    ExportSolid(*profile, StoredName(*share), PlatformServicesOf(share->engine()));
  });
  // A level shows one of the two: back to correct a failed form, on to the menu after a pass.
  Button* back = cell(0, levelMode ? -1 : 0, "Back", levelMode ? "CORRECT" : "PAINT", kButton, [ctl] { ctl->Back(); });
  Button* menu = cell(0, levelMode ? -1 : 1, "LoadMainMenu", "MENU", kButton, [ctl] { ctl->LoadMainMenu(); });

  // The saved-project dialog: the picture as saved, and the name that leads on.
  SceneObject* dialog = ui.Panel(root, "ReadyWoodDialog", {1, 1}, {1, 1}, {0.12f, 0.1f, 0.09f, 0.9f});
  {
    RectTransform* r = RectTransform::Of(dialog);
    r->pivot = {1, 1};
    r->anchoredPosition = {-16, -16};
    r->sizeDelta = {440, 460};
  }
  RectTransform* pic = CreateWidget(scene, "SavedPicture", dialog, {0.5f, 1}, {0.5f, 1}, {0, -16}, {408, 272}, {0.5f, 1});
  auto* picture = pic->sceneObject()->AddComponent<Image>();
  picture->raycastTarget = false;
  pic->sceneObject()->AddComponent<menu_ui::FitPicture>()->box = {408, 272};
  Text* nameLabel = nullptr;
  RectTransform* nextCell = CreateWidget(scene, "NextCell", dialog, {0, 0}, {1, 0}, {0, 10 + kTouch * 0.5f}, {-20, kTouch + 10});
  Button* next = ui.MakeButton(nextCell->sceneObject(), "ClickedOnName", "NEXT LEVEL", {0, 0}, {1, 1}, kAccent,
                               [ctl] { ctl->ClickedOnName(); }, &nameLabel);
  if (!levelMode) {
    // Outside a level the name leads nowhere: shown as a caption, not as a button to press.
    next->interactable = false;
    next->GetComponent<Image>()->color = kNameCaption;
    nameLabel->color = kLight;
  }
  // As tall as what it shows: the way on below the picture only once the level is passed.
  struct FitDialog : Component {
    RectTransform* picture = nullptr;
    SceneObject* next = nullptr;
    void LateUpdate() override {
      const float h = 32 + picture->sizeDelta.y + (next->activeSelf() ? kTouch + 10 : 0);
      RectTransform::Of(sceneObject())->sizeDelta.y = h;
    }
  };
  auto* fit = dialog->AddComponent<FitDialog>();
  fit->picture = pic;
  fit->next = nextCell->sceneObject();
  auto* dlg = dialog->AddComponent<ReadyWoodDialog>();
  dlg->Image = picture;
  dlg->Name = nameLabel;
  dlg->ShareClass = share;
  dialog->SetActive(false);

  // Which way out a level offers: on to the next level after a pass, back to correct the form
  // after a fail.
  completion->showOnCompletedObjects = {nextCell->sceneObject(), menu->sceneObject()};
  completion->hideOnCompletedObjects = {back->sceneObject()};

  // Posing: mode buttons and one panel of sliders per mode, over the bottom of the picture.
  // Three rows a finger tall: the modes on the left, the mode's sliders beside them.
  // Two rows a finger tall: the modes, and below them the mode's sliders side by side, so that
  // the panel leaves the piece above it in view.
  const float sliderRow = kTouch + kCaption;
  const float poseHeight = 10 + (kTouch + 10) + 6 + sliderRow + 10;
  SceneObject* posePanel = ui.Panel(root, "PosePanel", {0.22f, 0}, {0.78f, 0}, {0.1f, 0.085f, 0.075f, 0.88f});
  {
    RectTransform* r = RectTransform::Of(posePanel);
    r->pivot = {0.5f, 0};
    r->anchoredPosition = {0, 12};
    r->sizeDelta = {0, poseHeight};
  }
  auto* tc = posePanel->AddComponent<TransformController>();
  tc->TransformObjectByMouse = b.posing;
  auto mode = [&](int i, const char* name, const char* text, std::function<void()> f) {
    const float x0 = static_cast<float>(i) / 3;
    RectTransform* r = CreateWidget(scene, std::string(name) + "Cell", posePanel, {x0, 1}, {x0 + 1.0f / 3, 1},
                                    {0, -10 - (kTouch + 10) * 0.5f}, {-10, kTouch + 10});
    ui.MakeButton(r->sceneObject(), name, text, {0, 0}, {1, 1}, kButton, std::move(f));
  };
  mode(0, "SetMove", "MOVE", [tc] { tc->SetMove(); });
  mode(1, "SetRotate", "TURN", [tc] { tc->SetRotate(); });
  mode(2, "SetScale", "SIZE", [tc] { tc->SetScale(); });
  auto sliderPanel = [&](const char* name) {
    // Inset so that a handle at either end stays on the panel.
    return CreateWidget(scene, name, posePanel, {0, 0}, {1, 0}, {0, 10 + sliderRow / 2}, {-40, sliderRow})->sceneObject();
  };
  TransformObjectByMouse* p = b.posing;
  tc->MovePanel = sliderPanel("MovePanel");
  const Vec2 c0{0, 0}, c1{1.0f / 3, 1}, c2{2.0f / 3, 1};
  ui.MakeSlider(tc->MovePanel, "SetMoveX", "X", c0, c1, -22, -5, [p](float v) { p->SetMoveX(v); });
  ui.MakeSlider(tc->MovePanel, "SetMoveY", "Y", {c1.x, 0}, c2, -8, 8, [p](float v) { p->SetMoveY(v); });
  ui.MakeSlider(tc->MovePanel, "SetMoveZ", "Z", {c2.x, 0}, {1, 1}, -6, 6, [p](float v) { p->SetMoveZ(v); });
  tc->RotatePanel = sliderPanel("RotatePanel");
  ui.MakeSlider(tc->RotatePanel, "SetRotationX", "TILT", c0, c1, 0, 360, [p](float v) { p->SetRotationX(v); });
  ui.MakeSlider(tc->RotatePanel, "SetRotationY", "TURN", {c1.x, 0}, c2, 0, 360, [p](float v) { p->SetRotationY(v); });
  ui.MakeSlider(tc->RotatePanel, "SetRotationZ", "SPIN", {c2.x, 0}, {1, 1}, 0, 360, [p](float v) { p->SetRotationZ(v); });
  tc->ScalePanel = sliderPanel("ScalePanel");
  // Named apart from the mode button that calls the controller's SetScale.
  ui.MakeSlider(tc->ScalePanel, "SetScaleValue", "SIZE", {0.15f, 0}, {0.85f, 1}, 0.3f, 3, [p](float v) { p->SetScale(v); });
  tc->SetSliders();
  tc->SetTransformType(TransformType::Rotate);
  posePanel->SetActive(false);

  auto* tb = poseButton->AddComponent<TransformButton>();
  tb->autoBackground = b.background;
  tb->viewCamera = b.camera;
  tb->keepViewAbove = RectTransform::Of(posePanel);
  tb->piece = b.piece;
  tb->ObjectsToShow = {posePanel};
  if (levelMode) tb->ObjectsToHide = {scorePanel};
  tb->ObjectsToHideIfDisable = {posePanel};
  poseButton->GetComponent<Button>()->onClick.AddListener([tb] { tb->ChangeIsSelect(); });

  // On-screen messages, over the bottom of the picture.
  RectTransform* msg = CreateWidget(scene, "Statement", root, {0.2f, 0.4f}, {0.98f, 0.48f}, {0, 0}, {0, 0});
  menu_ui::StatementLine(msg, ctl->sceneObject(), kLight);

  ctl->WoodProfileRenderer = b.renderer;
  ctl->TransformObjectByMouse = b.posing;
  ctl->TransformController = tc;
  ctl->ShareClass = share;
  ctl->ReadyWoodDialog = dlg;
  ctl->SceneriesControler = b.sceneries;
  ctl->Logo = b.logo;
  ctl->LevelCompletedControll = levelMode ? completion : nullptr;
  auto* backKey = ctl->sceneObject()->AddComponent<ReadyBackKey>();
  backKey->controller = ctl;
  backKey->back = back->sceneObject();
  backKey->menu = menu->sceneObject();
  ctl->sceneObject()->AddComponent<AdsManager>()->ShowAdWhenStarted(0);  // as the piece appears
  AddTurnYourPhoneScreen(scene);
}

ReadyObjects FindReadyObjects(const Scene& scene) {
  ReadyObjects o;
  o.controller = scene.FindObjectOfType<ReadySceneController>(true);
  o.score = scene.FindObjectOfType<FormCompare>(true);
  o.profile = scene.FindObjectOfType<WoodProfile>(true);
  if (SceneObject* c = scene.FindIncludingInactive("Main Camera")) o.camera = c->GetComponent<Camera>();
  return o;
}

void RegisterReadyScene(SceneManager& scenes) { scenes.Register("Ready", BuildReadyScene); }

}  // namespace qh
