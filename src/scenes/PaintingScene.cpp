// The painting scene as an editor would have saved it: the piece on the lathe, the painting
// components on it, the camera, the tool strip and the option panels.
#include "scenes/PaintingScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/models/StageLights.h"
#include "content/models/LatheModels.h"
#include "content/paint/PaintPalette.h"
#include "content/paint/PaintPatterns.h"
#include "content/ui/UiPictures.h"
#include "content/wood/WoodPictures.h"
#include "engine/core/Mathf.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "painting/ColorToolPanel.h"
#include "painting/CurrentPaintingBox.h"
#include "painting/Painter.h"
#include "painting/PaintingMaterialGenerator.h"
#include "painting/PaintingSceneController.h"
#include "painting/PaintingToolPanel.h"
#include "painting/PatternToolPanel.h"
#include "profile/WoodProfile.h"
#include "progress/GetWoodProfileFromGobal.h"
#include "progress/GlobalSceneController.h"
#include "render/WoodMaterial.h"
#include "render/WoodProfileRenderer4Painting.h"
#include "scenes/PieceShowcase.h"
#include "services/AdsManager.h"
#include "scenes/TurningScenes.h"
#include "scenes/TurningUi.h"
#include "ui/Rotate.h"

namespace qh {

namespace {

// Canvas units: a 960 x 540 reference, so that the widget sizes of the painting components
// (the 50 x 50 colour box, elements 100 apart) read well on a phone.
constexpr Vec2 kReference{960, 540};
constexpr float kStripWidth = 150;
// A control's least size: 148 pixels, 9 mm on a 6.4-inch phone of 1080 x 2340.
constexpr float kTouch = 74;
constexpr float kGap = 6;
// Colour and pattern elements: square touch targets, a row of ten on a 16:9 screen.
constexpr float kElement = 72;
constexpr float kElementStep = 76;
constexpr float kCaptionHeight = 26;
constexpr float kPanelMargin = 10;

const Rgba kPanel{0.13f, 0.11f, 0.1f, 0.9f};
const Rgba kButton{0.92f, 0.88f, 0.8f, 1};
const Rgba kLabel{0.12f, 0.1f, 0.08f, 1};
const Rgba kCaption{0.96f, 0.92f, 0.84f, 1};
const Rgba kDone{0.45f, 0.78f, 0.42f, 1};

struct Pictures {
  TexturePtr button = ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 1}, {0.55f, 0.5f, 0.45f, 1});
  TexturePtr panel = ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 1}, {1, 1, 1, 1});
  TexturePtr swatch = ui::RoundedRectTexture(48, 48, 10, {1, 1, 1, 1}, {1, 1, 1, 1});
  TexturePtr frame = ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 0}, {1, 0.8f, 0.35f, 1});
};
const Pictures& Pics() {
  static const Pictures p;
  return p;
}

// Rounded pictures as nine slices, so that their corners stay round at any size; two texture
// pixels to a canvas unit, as the canvas is drawn at twice its units on a 1080-line screen.
void Slice(Image* img, const TexturePtr& texture, float border = 22) {
  img->texture = texture;
  img->type = ImageType::Sliced;
  img->border = {border, border, border, border};
  img->borderPixelsPerUnit = 2;
}

// Lays a picker's elements out in rows as wide as its panel is now and makes the panel as tall
// as those rows: a narrower screen gets another row rather than elements past the edge.
class PickerRows : public Component {
 public:
  ToolPanel* picker = nullptr;
  void LateUpdate() override {
    if (!picker) return;
    RectTransform* r = RectTransform::Of(sceneObject());
    const float width = r->rect().width;
    const size_t n = picker->GOList.size();
    if (width == width_ && n == laidOut_) return;
    width_ = width;
    laidOut_ = n;
    const int perRow =
        std::max(1, static_cast<int>((width - 2 * kPanelMargin + kElementStep - kElement) / kElementStep));
    for (size_t i = 0; i < n; ++i) {
      if (!picker->GOList[i]) continue;
      const float col = static_cast<float>(static_cast<int>(i) % perRow), row = static_cast<float>(static_cast<int>(i) / perRow);
      RectTransform::Of(picker->GOList[i])->anchoredPosition = {kPanelMargin + col * kElementStep,
                                                                -kCaptionHeight - row * kElementStep};
    }
    const float rows = std::ceil(static_cast<float>(n) / static_cast<float>(perRow));
    r->sizeDelta.y = kCaptionHeight + rows * kElementStep - (kElementStep - kElement) + kPanelMargin;
  }

 private:
  float width_ = -1;
  size_t laidOut_ = 0;
};

// Keeps the piece framed to the right of the tool strip and above the option panels when the
// window changes shape.
class PaintingFraming : public Component {
 public:
  WoodProfile* profile = nullptr;
  RectTransform* strip = nullptr;
  SceneObject* chuck = nullptr;
  void LateUpdate() override {
    auto* cam = GetComponent<Camera>();
    if (!cam || !profile) return;
    // The picture slides right by the strip's share, so the piece and the chuck are framed in
    // the free part instead of the camera looking past them (which hid the chuck on 4:3).
    const int w = cam->pixelWidth();
    const float share = strip && w > 0 ? std::clamp(strip->ScreenRect().xMax() / static_cast<float>(w), 0.0f, 0.5f) : 0;
    FramePiece(*cam, *profile, *profile->sceneObject(), 1 - share, ChuckReach());
    cam->lensShift = {share, 0};
    // The panels cover the bottom of the screen: look a little below the piece and come closer.
    Transform& t = cam->transform();
    const Vec3 forward = t.forward();
    const float dist = std::fabs(t.position().z - profile->sceneObject()->transform.position().z) / std::max(forward.z, 0.1f);
    const float halfH = dist * std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f);
    t.SetPosition(t.position() + t.up() * (-halfH * 0.2f) + forward * (dist * 0.08f));
  }

 private:
  // How far the chuck reaches left of the piece's start, along its axis (it turns with the
  // piece, so once is enough).
  float ChuckReach() {
    if (reach_ >= 0) return reach_;
    auto* mf = chuck ? chuck->GetComponent<MeshFilter>() : nullptr;
    if (!mf || !mf->mesh) return 0;
    const Transform& piece = profile->sceneObject()->transform;
    float minX = 0;
    for (Vec3 v : mf->mesh->vertices) minX = std::min(minX, piece.InverseTransformPoint(chuck->transform.TransformPoint(v)).x);
    return reach_ = -minX;
  }
  float reach_ = -1;
};

// The back key leaves for the turning scene, as the BACK button does.
class PaintingBackKey : public Component {
 public:
  PaintingSceneController* controller = nullptr;
  void Update() override {
    if (controller && input().GetKeyDown(Key::Escape)) controller->Back();
  }
};

Text* Label(Scene& scene, SceneObject* parent, const std::string& text, float size, Rgba color, TextAnchor align) {
  return CreateLabel(scene, "Label", parent, text, size, color, align);
}

Button* MakeButton(Scene& scene, SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                   Vec2 pivot, Vec2 position, Vec2 size, Rgba color) {
  RectTransform* r = CreateWidget(scene, name, parent, anchor, anchor, position, size, pivot);
  auto* img = r->sceneObject()->AddComponent<Image>();
  Slice(img, Pics().button);
  img->color = color;
  auto* b = r->sceneObject()->AddComponent<Button>();
  CreateLabel(scene, "Label", r->sceneObject(), text, 18, kLabel, TextAnchor::MiddleCenter, {5, 3});
  return b;
}

struct PieceParts {
  SceneObject* piece = nullptr;
  WoodProfile* profile = nullptr;
  WoodProfileRenderer4Painting* renderer = nullptr;
  PaintingMaterialGenerator* generator = nullptr;
  SceneObject* chuck = nullptr;
};

// The piece on the lathe, with the painting mesh, the paint layer and a collider on its own layer.
PieceParts BuildPiece(Scene& scene, const WoodProfileRepresentation& project) {
  PieceParts p;
  AddWoodMaterials(scene);
  p.piece = scene.CreateObject("Wood");
  p.piece->layer = kPaintablePieceLayer;
  p.profile = p.piece->AddComponent<WoodProfile>();
  p.piece->AddComponent<GetWoodProfileFromGobal>();
  p.piece->AddComponent<MeshFilter>();
  p.piece->AddComponent<MeshRenderer>();
  p.renderer = p.piece->AddComponent<WoodProfileRenderer4Painting>();
  p.renderer->profile = p.profile;
  p.renderer->vertPerCircle = 96;
  // Set before the piece's first material refresh, which picks the painting material.
  p.renderer->Painting = true;
  p.generator = p.piece->AddComponent<PaintingMaterialGenerator>();
  // The layer starts as a copy of the wood and doubles it through the detail map: a darker
  // albedo keeps the wood from washing out to white under the doubled light.
  p.generator->AlbedoColor = {0.62f, 0.62f, 0.62f, 1};
  if (SceneObject* m = scene.FindIncludingInactive(WoodProfile::MaterialName(project.MaterialNumber)))
    p.generator->woodMaterial = m->GetComponent<WoodMaterial>();
  // Slowly, so that a band can be laid on while it turns.
  p.piece->AddComponent<Rotate>()->RotateSpeed = {-45, 0, 0};
  models::LatheObjects lathe = models::BuildLatheObjects(scene, {0, 0, 0}, project.Width);
  // The end views' tool holder has no tool to hold here; it stood beside the piece's end as a
  // bare post, as the turning scene's front view never shows it.
  if (lathe.carriageRight) lathe.carriageRight->SetActive(false);
  p.chuck = models::AddChuck(scene, p.piece->transform);
  return p;
}

// An element of a picker: a button frame with the swatch or preview as its first child.
ToolPanel* Picker(ToolPanel* panel, const char* prefix, Vec2 size, float inset) {
  Scene* scene = nullptr;
  panel->sceneObject()->AddComponent<PickerRows>()->picker = panel;
  panel->ElementTemplate = [panel, prefix, size, inset, scene](SceneObject& parent) mutable {
    scene = parent.scene();
    RectTransform* r = CreateWidget(*scene, std::string(prefix) + std::to_string(panel->GOList.size()), &parent,
                                    {0, 1}, {0, 1}, {0, 0}, size, {0, 1});
    auto* frame = r->sceneObject()->AddComponent<Image>();
    Slice(frame, Pics().swatch, 10);
    frame->color = {1, 1, 1, 1};
    r->sceneObject()->AddComponent<Button>();
    RectTransform* in = CreateWidget(*scene, "Swatch", r->sceneObject(), {0, 0}, {1, 1}, {0, 0}, {-inset, -inset});
    auto* img = in->sceneObject()->AddComponent<Image>();
    Slice(img, Pics().swatch, 10);
    img->raycastTarget = false;
    return r->sceneObject();
  };
  return panel;
}

// An option panel along the bottom, right of the strip, with a caption.
SceneObject* OptionPanel(Scene& scene, SceneObject* root, const char* name, const char* caption) {
  RectTransform* r = CreateWidget(scene, name, root, {0, 0}, {1, 0}, {kStripWidth / 2, 6},
                                  {-kStripWidth - 12, kCaptionHeight + kTouch}, {0.5f, 0});
  auto* img = r->sceneObject()->AddComponent<Image>();
  Slice(img, Pics().panel);
  img->color = kPanel;
  RectTransform* c = CreateWidget(scene, "Caption", r->sceneObject(), {0, 1}, {1, 1}, {0, -3}, {-24, 22}, {0.5f, 1});
  auto* t = c->sceneObject()->AddComponent<Text>();
  t->text = caption;
  t->fontSize = 15;
  t->color = kCaption;
  t->alignment = TextAnchor::MiddleLeft;
  t->raycastTarget = false;
  r->sceneObject()->SetActive(false);
  return r->sceneObject();
}

struct UiParts {
  PaintingToolPanel* tools = nullptr;
  ColorToolPanel* colors = nullptr;
  SceneObject* tip = nullptr;
  RectTransform* strip = nullptr;
};

UiParts BuildPaintingUi(Scene& scene, PaintingSceneController* ctl, Painter* painter) {
  UiParts u;
  Canvas* canvas = CreateCanvas(scene, "PaintingCanvas", kReference, 1, 1);
  canvas->screenMatch = CanvasScreenMatch::Expand;
  canvas->UpdateLayout();
  SceneObject* root = canvas->sceneObject();

  RectTransform* strip = CreateWidget(scene, "ToolStrip", root, {0, 0}, {0, 1}, {kStripWidth / 2, 0}, {kStripWidth, 0});
  u.strip = strip;
  auto* stripImg = strip->sceneObject()->AddComponent<Image>();
  stripImg->color = kPanel;

  // The tool selector: a marker behind the chosen tool's button.
  u.tools = strip->sceneObject()->AddComponent<PaintingToolPanel>();
  u.tools->Painter = painter;
  painter->PaintingToolPanel = u.tools;
  RectTransform* marker = CreateWidget(scene, "ToolMarker", strip->sceneObject(), {0.5f, 1}, {0.5f, 1}, {-1000, 0},
                                      {kStripWidth - 4, kTouch + 5}, {0.5f, 0.5f});
  auto* markerImg = marker->sceneObject()->AddComponent<Image>();
  Slice(markerImg, Pics().frame);
  markerImg->color = {1, 0.78f, 0.3f, 1};
  markerImg->raycastTarget = false;
  u.tools->Selector = marker;
  const char* kTools[] = {"OILS", "COLOUR", "PATTERN", "CARVING"};
  for (int i = 0; i < 4; ++i) {
    const Vec2 at{0, -8 - kTouch / 2 - (kTouch + kGap) * static_cast<float>(i)};
    u.tools->SelectorPositions.push_back(at);
    Button* b = MakeButton(scene, strip->sceneObject(), "SelectTool:" + std::to_string(i), kTools[i], {0.5f, 1},
                           {0.5f, 0.5f}, at, {kStripWidth - 14, kTouch}, kButton);
    PaintingToolPanel* tools = u.tools;
    b->onClick.AddListener([tools, i] { tools->Select(i); });
  }

  // The current colour: empty until a colour is chosen.
  const float toolsEnd = 8 + (kTouch + kGap) * 4;
  RectTransform* boxCaption = CreateWidget(scene, "BoxCaption", strip->sceneObject(), {0.5f, 1}, {0.5f, 1},
                                           {0, -toolsEnd - 14}, {kStripWidth - 10, 22}, {0.5f, 0.5f});
  Label(scene, boxCaption->sceneObject(), "CURRENT", 15, kCaption, TextAnchor::MiddleCenter);
  RectTransform* boxRect = CreateWidget(scene, "CurrentPaintingBox", strip->sceneObject(), {0.5f, 1}, {0.5f, 1},
                                        {0, -toolsEnd - 28 - kTouch / 2}, {kTouch, kTouch}, {0.5f, 0.5f});
  auto* boxMain = boxRect->sceneObject()->AddComponent<Image>();
  Slice(boxMain, Pics().swatch, 10);
  boxMain->color = {0.35f, 0.32f, 0.3f, 1};
  auto* box = boxRect->sceneObject()->AddComponent<CurrentPaintingBox>();
  box->Size = {kTouch, kTouch};
  box->PaintingToolPanel = u.tools;
  box->MainImage = boxMain;
  RectTransform* inner = CreateWidget(scene, "Colour", boxRect->sceneObject(), {0, 0}, {1, 1}, {0, 0}, {-10, -10});
  box->SecondImage = inner->sceneObject()->AddComponent<Image>();
  Slice(box->SecondImage, Pics().swatch, 10);
  box->SecondImage->color = {0, 0, 0, 0};
  box->SecondImage->raycastTarget = false;
  box->ColorBorderSprite = ui::SpriteOf(ui::RoundedRectTexture(48, 48, 10, {1, 1, 1, 1}, {0.2f, 0.18f, 0.16f, 1}), "ColorBorder");
  box->ColorSprite = ui::SpriteOf(Pics().swatch, "Color");
  boxRect->sceneObject()->AddComponent<Button>()->onClick.AddListener([box] { box->OnClick(); });

  MakeButton(scene, strip->sceneObject(), "PaintingBack", "BACK", {0.5f, 0}, {0.5f, 0.5f}, {0, 8 + kTouch / 2},
             {kStripWidth - 14, kTouch}, kButton)
      ->onClick.AddListener([ctl] { ctl->Back(); });
  MakeButton(scene, root, "PaintingDone", "DONE", {1, 1}, {1, 1}, {-8, -8}, {136, kTouch}, kDone)
      ->onClick.AddListener([ctl] { ctl->Done(); });

  // The option panels of the four tools.
  SceneObject* oils = OptionPanel(scene, root, "OilsPanel", "OILS");
  Label(scene, oils, "Oil finishes are not in the workshop yet.", 17, kCaption, TextAnchor::MiddleCenter);
  SceneObject* carving = OptionPanel(scene, root, "CarvingPanel", "CARVING");
  Label(scene, carving, "Carving tools are not in the workshop yet.", 17, kCaption, TextAnchor::MiddleCenter);

  SceneObject* colorObj = OptionPanel(scene, root, "ColorPanel", "COLOURS  -  stains, milk paints and metallics: pick one, then drag over the piece");
  u.colors = colorObj->AddComponent<ColorToolPanel>();
  u.colors->Colors = paint::PaletteColours();
  u.colors->CurrentPaintingBox = box;
  u.colors->PaintingToolPanel = u.tools;
  u.colors->Horizontal = true;
  u.colors->Wrap = true;
  Picker(u.colors, "Color:", {kElement, kElement}, 14);

  SceneObject* patternObj = OptionPanel(scene, root, "PatternPanel", "PATTERNS  -  pick one, then lift your finger on the piece to stamp it round");
  auto* patterns = patternObj->AddComponent<PatternToolPanel>();
  patterns->Textures = paint::Patterns().textures;
  patterns->SpritesView = paint::Patterns().previews;
  patterns->PaintingToolPanel = u.tools;
  patterns->Horizontal = true;
  patterns->Wrap = true;
  Picker(patterns, "Pattern:", {kElement, kElement}, 8);

  u.tools->Panels = {oils, colorObj, patternObj, carving};

  // The first level's hint, over the top of the view.
  // Between the strip and DONE.
  RectTransform* tip = CreateWidget(scene, "TipPaint", root, {0, 1}, {1, 1}, {kStripWidth / 2 - 72, -8},
                                    {-kStripWidth - 176, 84}, {0.5f, 1});
  auto* tipImg = tip->sceneObject()->AddComponent<Image>();
  Slice(tipImg, Pics().panel);
  tipImg->color = {0.1f, 0.09f, 0.08f, 0.85f};
  tipImg->raycastTarget = false;
  RectTransform* tipText = CreateWidget(scene, "Text", tip->sceneObject(), {0, 0}, {1, 1}, {0, 0}, {-28, -14});
  auto* t = tipText->sceneObject()->AddComponent<Text>();
  t->text = PaintingTipTexts::Paint;
  t->fontSize = 16;
  t->color = {1, 0.97f, 0.9f, 1};
  t->alignment = TextAnchor::MiddleLeft;
  t->raycastTarget = false;
  tip->sceneObject()->SetActive(false);
  u.tip = tip->sceneObject();
  return u;
}

}  // namespace

void BuildPaintingScene(Scene& scene) {
  // Entered on its own (--scene Painting), the scene paints the current level's blank.
  PrepareCurrentLevelBlank();
  const auto project = GlobalSceneController::Get().CurrentWoodProfile;

  // The controller starts first: it marks the piece as painted before the piece's material is chosen.
  auto* ctl = scene.CreateObject("PaintingSceneController")->AddComponent<PaintingSceneController>();
  ctl->sceneObject()->AddComponent<PaintingBackKey>()->controller = ctl;
  ctl->sceneObject()->AddComponent<AdsManager>()->ShowAdWhenStarted(2);  // once the piece is on show
  PieceParts piece = BuildPiece(scene, *project);
  models::AddLightRig(scene, "PaintingLights", models::PaintingRig());

  SceneObject* camObj = scene.CreateObject("Main Camera");
  auto* camera = camObj->AddComponent<Camera>();
  camera->fieldOfView = 30;
  camera->nearClip = 0.1f;
  camera->farClip = 200;
  camera->backgroundColor = {0.3f, 0.28f, 0.26f, 1};
  auto* framing = camObj->AddComponent<PaintingFraming>();
  framing->profile = piece.profile;
  framing->chuck = piece.chuck;

  auto* painter = camObj->AddComponent<Painter>();
  painter->cam = camera;
  painter->HitMask = 1 << kPaintablePieceLayer;
  painter->paintingGenerator = piece.generator;

  UiParts ui = BuildPaintingUi(scene, ctl, painter);
  ctl->WoodProfileRenderer = piece.renderer;
  ctl->PaintingMaterialGenerator = piece.generator;
  ctl->ColorToolPanel = ui.colors;
  ctl->PaintingToolPanel = ui.tools;
  ctl->TipPaint = ui.tip;
  framing->strip = ui.strip;
  AddTurnYourPhoneScreen(scene);
}

void RegisterPaintingScene(SceneManager& scenes) {
  PaintingMaterialGenerator::InstallWoodMaterialHooks();
  scenes.Register(kPaintingScene, BuildPaintingScene);
}

}  // namespace qh
