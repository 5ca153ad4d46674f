#include "scenes/TurningUi.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/UiPictures.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/Lathe.h"
#include "lathe/PreviewSceneController.h"
#include "ui/ExclusiveButtons.h"
#include "ui/PushedButton.h"
#include "ui/RotateByMouse.h"
#include "ui/SlidingPanel.h"

namespace qh {

namespace {

const Rgba kPanel{0.13f, 0.11f, 0.1f, 0.92f};
const Rgba kButton{0.9f, 0.86f, 0.78f, 1};
const Rgba kSelected{1.0f, 0.78f, 0.35f, 1};
const Rgba kStart{0.45f, 0.78f, 0.42f, 1};
const Rgba kStop{0.9f, 0.4f, 0.32f, 1};
const Rgba kLabel{0.12f, 0.1f, 0.08f, 1};
const Rgba kCaption{0.95f, 0.9f, 0.8f, 1};

// One row of controls: 160 canvas units (150 after the margin), so that on a 6.4-inch phone
// of 1080 x 2340 every control is at least 9 mm tall.
constexpr float kRow = 160;
constexpr float kMargin = 10;
// Knobs' centres, as a share of the strip's height.
constexpr float kKnobRow = 0.15f;

// A rounded panel drawn as nine slices, so its corners stay round and sharp at every size.
struct Panel {
  TexturePtr texture;
  float border;  // pixels of each side that are corner
};

struct Pictures {
  Panel button{ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 1}, {0.55f, 0.5f, 0.45f, 1}), 22};
  Panel plain{ui::RoundedRectTexture(64, 64, 18, {1, 1, 1, 1}, {1, 1, 1, 1}), 22};
  Panel seeThroughOn{ui::RoundedRectTexture(64, 64, 18, {0.55f, 0.85f, 1, 1}, {0.2f, 0.45f, 0.6f, 1}), 22};
};

void Slice(Image* img, const Panel& p) {
  img->texture = p.texture;
  img->type = ImageType::Sliced;
  img->border = {p.border, p.border, p.border, p.border};
  img->borderPixelsPerUnit = 1;
}

class UiBuilder {
 public:
  UiBuilder(Scene& scene, AudioClipPtr click) : scene_(scene), click_(std::move(click)) {}

  Scene& scene() { return scene_; }
  Pictures pics;

  void SetClickSource(AudioSource* s) { clickSource_ = s; }

  // Every text of these scenes: stretched over its parent (less `inset` on each side).
  Text* Label(SceneObject* parent, const std::string& text, float size, Rgba color, TextAnchor align, Vec2 inset = {0, 0},
              const char* name = "Label") {
    return CreateLabel(scene_, name, parent, text, size, color, align, inset);
  }

  // A button filling the cell [min, max] of parent (fractions of it), with a margin.
  Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& text, Vec2 min, Vec2 max,
                     Rgba color, Image** imageOut = nullptr, Text** labelOut = nullptr) {
    RectTransform* r = CreateWidget(scene_, name, parent, min, max, {0, 0}, {-kMargin, -kMargin});
    return Dress(r, text, color, imageOut, labelOut);
  }
  // A button of a fixed size at a place anchored in its parent.
  Button* MakeButtonAt(SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 position,
                       Vec2 size, Rgba color, Image** imageOut = nullptr, Text** labelOut = nullptr) {
    RectTransform* r = CreateWidget(scene_, name, parent, anchor, position, size);
    return Dress(r, text, color, imageOut, labelOut);
  }
  // A picture in the upper part of a button, its caption below it.
  Image* Icon(Button* b, const TexturePtr& picture, Text* caption, const char* name = "Icon") {
    RectTransform* r = CreateWidget(scene_, name, b->sceneObject(), {0.5f, 0.62f}, {0, 0}, {92, 92});
    auto* img = r->sceneObject()->AddComponent<Image>();
    img->texture = picture;
    img->raycastTarget = false;
    if (caption) {
      RectTransform* c = RectTransform::Of(caption->sceneObject());
      c->anchorMin = {0, 0};
      c->anchorMax = {1, 0.3f};
      c->sizeDelta = {-8, 0};
      caption->fontSize = 29;
    }
    return img;
  }
  // Every control clicks audibly.
  void OnClick(Button* b, std::function<void()> f) {
    b->onClick.AddListener([this, f = std::move(f)] {
      if (clickSource_ && click_) clickSource_->PlayOneShot(click_, 0.6f);
      f();
    });
  }

  SceneObject* Tip(SceneObject* parent, const char* name, const char* text, Vec2 min, Vec2 max) {
    RectTransform* r = CreateWidget(scene_, name, parent, min, max, {0, 0}, {0, 0});
    auto* img = r->sceneObject()->AddComponent<Image>();
    Slice(img, pics.plain);
    img->color = {0.1f, 0.09f, 0.08f, 0.82f};
    img->raycastTarget = false;
    Label(r->sceneObject(), text, 30, {1, 0.97f, 0.9f, 1}, TextAnchor::MiddleLeft, {18, 12}, "Text");
    r->sceneObject()->SetActive(false);
    return r->sceneObject();
  }

 private:
  Button* Dress(RectTransform* r, const std::string& text, Rgba color, Image** imageOut, Text** labelOut) {
    auto* img = r->sceneObject()->AddComponent<Image>();
    Slice(img, pics.button);
    img->color = color;
    auto* b = r->sceneObject()->AddComponent<Button>();
    Text* t = Label(r->sceneObject(), text, 30, kLabel, TextAnchor::MiddleCenter);
    if (imageOut) *imageOut = img;
    if (labelOut) *labelOut = t;
    return b;
  }

  Scene& scene_;
  AudioClipPtr click_;
  AudioSource* clickSource_ = nullptr;
};

// Rows of the strip, from the top, as fractions of its height.
struct Row {
  float top, bottom;
};
Vec2 CellMin(int col, int cols, Row r) { return {static_cast<float>(col) / static_cast<float>(cols), r.bottom}; }
Vec2 CellMax(int col, int cols, Row r) { return {static_cast<float>(col + 1) / static_cast<float>(cols), r.top}; }
// Row i from the top of a strip 1080 units tall (as authored; the canvas scales it).
Row StripRow(int i) { return {1 - static_cast<float>(i) * kRow / 1080, 1 - static_cast<float>(i + 1) * kRow / 1080}; }

ExclusiveButtons* Group(SceneObject* holder) {
  auto* g = holder->AddComponent<ExclusiveButtons>();
  g->normal = kButton;
  g->selected = kSelected;
  return g;
}

// A drawer that slides out to the right of the strip, its top beside row `row`; drawn under
// the strip (made before it), and off the screen to the left while closed.
SlidingPanel* Drawer(UiBuilder& ui, SceneObject* canvas, const char* name, int row, Vec2 size) {
  RectTransform* r = CreateWidget(ui.scene(), name, canvas, {kControlStripShare, StripRow(row).top}, {-1500, 0}, size);
  r->pivot = {0, 1};
  auto* img = r->sceneObject()->AddComponent<Image>();
  Slice(img, ui.pics.plain);
  img->color = {0.16f, 0.14f, 0.12f, 0.96f};
  auto* p = r->sceneObject()->AddComponent<SlidingPanel>();
  p->StartPosX = -1500;
  p->SlidedPosX = kMargin;
  p->SlidedSpeed = 4;
  return p;
}

struct TurningUiParts {
  UiBuilder* ui = nullptr;
  CuttingSceneController* ctl = nullptr;
  SceneObject* canvas = nullptr;
  SceneObject* strip = nullptr;
  SlidingPanel* toolDrawer = nullptr;
  SlidingPanel* viewDrawer = nullptr;
};

void AddStartStop(TurningUiParts& p) {
  Image* img = nullptr;
  Text* label = nullptr;
  CuttingSceneController* ctl = p.ctl;
  Button* start =
      p.ui->MakeButton(p.strip, "StartStopLathe", "START", CellMin(0, 1, StripRow(0)), CellMax(0, 1, StripRow(0)), kStart, &img, &label);
  label->fontSize = 34;
  p.ui->OnClick(start, [ctl, img, label] {
    SceneObject* tip = ctl->TipClickStart;
    bool showTip = tip && !tip->destroyed() && tip->activeSelf();
    ctl->StartStopLathe();
    bool running = ctl->Lathe && ctl->Lathe->IsRunning;
    label->text = running ? "STOP" : "START";
    img->color = running ? kStop : kStart;
    if (showTip) ctl->ShowTipMoveTool();
  });
}

// The strip's button that opens a drawer, showing the drawer's current choice.
Image* AddDrawerButton(TurningUiParts& p, const char* name, const char* caption, int col, SlidingPanel* drawer) {
  Text* label = nullptr;
  Button* b = p.ui->MakeButton(p.strip, name, caption, CellMin(col, 2, StripRow(1)), CellMax(col, 2, StripRow(1)), kButton,
                               nullptr, &label);
  Image* current = p.ui->Icon(b, nullptr, label, "Current");
  p.ui->OnClick(b, [drawer] { drawer->SlideUnSlide(); });
  return current;
}

void AddViews(TurningUiParts& p) {
  const struct {
    const char* name;
    const char* label;
    void (CuttingSceneController::*op)();
  } kViews[] = {{"ChangeViewToFront", "FRONT", &CuttingSceneController::ChangeViewToFront},
                {"ChangeViewToRight", "END R", &CuttingSceneController::ChangeViewToRight},
                {"ChangeViewToLeft", "END L", &CuttingSceneController::ChangeViewToLeft}};
  SceneObject* drawer = p.viewDrawer->sceneObject();
  Image* current = AddDrawerButton(p, "OpenViews", "VIEW", 1, p.viewDrawer);
  ExclusiveButtons* group = Group(drawer);
  CuttingSceneController* ctl = p.ctl;
  SlidingPanel* panel = p.viewDrawer;
  for (int i = 0; i < 3; ++i) {
    Image* img = nullptr;
    Text* label = nullptr;
    Button* b = p.ui->MakeButtonAt(drawer, kViews[i].name, kViews[i].label, {0, 1},
                                   {kMargin + (kRow + kMargin) * static_cast<float>(i) + kRow * 0.5f, -kMargin - kRow * 0.5f},
                                   {kRow, kRow}, kButton, &img, &label);
    TexturePtr icon = ui::ViewIcon(i, 96);
    p.ui->Icon(b, icon, label);
    group->Add(img);
    auto op = kViews[i].op;
    p.ui->OnClick(b, [ctl, op, group, img, panel, current, icon] {
      (ctl->*op)();
      group->Select(img);
      current->texture = icon;
      panel->UnSlide();
    });
    if (i == 0) {
      group->Select(img);
      current->texture = icon;
    }
  }
}

void AddTools(TurningUiParts& p, Tool* tool, MoveToolByMouse* motion) {
  const struct {
    const char* kind;
    const char* label;
  } kTools[] = {{"Narrow", "NARROW"}, {"Right", "RIGHT"}, {"Left", "LEFT"},
                {"Round", "ROUND"},   {"Sandpaper", "SAND"}, {"Double", "DOUBLE"}};
  SceneObject* drawer = p.toolDrawer->sceneObject();
  Image* current = AddDrawerButton(p, "OpenTools", "TOOL", 0, p.toolDrawer);
  ExclusiveButtons* group = Group(drawer);
  SlidingPanel* panel = p.toolDrawer;
  for (int i = 0; i < 6; ++i) {
    Image* img = nullptr;
    Text* label = nullptr;
    const float x = kMargin + (kRow + kMargin) * static_cast<float>(i % 3) + kRow * 0.5f;
    const float y = -kMargin - (kRow + kMargin) * static_cast<float>(i / 3) - kRow * 0.5f;
    std::string name = std::string("ChangeTool:") + kTools[i].kind;
    Button* b = p.ui->MakeButtonAt(drawer, name, kTools[i].label, {0, 1}, {x, y}, {kRow, kRow}, kButton, &img, &label);
    ToolTypeEnum k = ToolTypeEnum::Narrow;
    Tool::ParseToolTypeName(kTools[i].kind, k);
    TexturePtr icon = ToolIcon(tool, k);
    p.ui->Icon(b, icon, label);
    group->Add(img);
    std::string kind = kTools[i].kind;
    p.ui->OnClick(b, [tool, kind, group, img, panel, current, icon] {
      if (tool && tool->ChangeTool(kind)) {
        group->Select(img);
        current->texture = icon;
      }
      panel->UnSlide();
    });
    if (tool && k == tool->ToolTypeSelect) {
      group->Select(img);
      current->texture = icon;
    }
  }
  // How the chisel advances inside the wood: the third row of the drawer.
  ExclusiveButtons* types = Group(CreateWidget(p.ui->scene(), "MotionTypes", drawer, {0, 0}, {1, 0}, {0, 0}, {0, 0})->sceneObject());
  Image* t1 = nullptr;
  Image* t2 = nullptr;
  const float y = -kMargin - (kRow + kMargin) * 2 - kRow * 0.5f;
  const float w = (kRow * 3 + kMargin * 2 - kMargin) * 0.5f;
  Button* b1 = p.ui->MakeButtonAt(drawer, "SetType1", "BY FINGER", {0, 1}, {kMargin + w * 0.5f, y}, {w, kRow}, kButton, &t1);
  Button* b2 =
      p.ui->MakeButtonAt(drawer, "SetType2", "STEADY", {0, 1}, {kMargin * 2 + w * 1.5f, y}, {w, kRow}, kButton, &t2);
  types->Add(t1);
  types->Add(t2);
  p.ui->OnClick(b1, [motion, types, t1] {
    if (motion) motion->SetType1();
    types->Select(t1);
  });
  p.ui->OnClick(b2, [motion, types, t2] {
    if (motion) motion->SetType2();
    types->Select(t2);
  });
  types->Select(motion && motion->movingType == 1 ? t1 : t2);
}

// See-through: the button calls the toggle; its two-state picture ("TransparentButton") is
// switched by the controller every frame from the material's state.
void AddSeeThroughAndPreview(TurningUiParts& p) {
  CuttingSceneController* ctl = p.ctl;
  UiBuilder& ui = *p.ui;
  Row row = StripRow(2);
  Button* seeThrough = ui.MakeButton(p.strip, "SetTransparentOnOff", "", CellMin(0, 2, row), CellMax(0, 2, row), kButton);
  ui.OnClick(seeThrough, [ctl] { ctl->SetTransparentOnOff(); });
  RectTransform* r = CreateStretched(ui.scene(), "TransparentButton", seeThrough->sceneObject());
  r->sceneObject()->transform.SetAsLastSibling();
  auto* img = r->sceneObject()->AddComponent<Image>();
  Slice(img, ui.pics.button);
  img->raycastTarget = false;
  auto* pushed = r->sceneObject()->AddComponent<PushedButton>();
  pushed->SpriteOn = ui::SpriteOf(ui.pics.seeThroughOn.texture, "SeeThroughOn");
  pushed->SpriteOff = ui::SpriteOf(ui.pics.button.texture, "SeeThroughOff");
  pushed->imageComp = img;
  ui.Label(r->sceneObject(), "SEE-\nTHROUGH", 29, kLabel, TextAnchor::MiddleCenter);
  ui.OnClick(ui.MakeButton(p.strip, "Preview", "PREVIEW", CellMin(1, 2, row), CellMax(1, 2, row), kButton),
             [ctl] { ctl->Preview(); });
}

void AddPaintAndBack(TurningUiParts& p) {
  CuttingSceneController* ctl = p.ctl;
  Row row = StripRow(3);
  p.ui->OnClick(p.ui->MakeButton(p.strip, "Painting", "PAINT", CellMin(0, 2, row), CellMax(0, 2, row), kButton),
                [ctl] { ctl->Painting(); });
  p.ui->OnClick(p.ui->MakeButton(p.strip, "BackToMenu", "BACK", CellMin(1, 2, row), CellMax(1, 2, row), kButton),
                [ctl] { ctl->BackToMenu(); });
}

void AddKnobCaptions(TurningUiParts& p) {
  // 38 units are 14 CSS pixels on a phone held sideways (1080 units over 412 of them); each
  // caption keeps to its knob's half of the 365-unit strip.
  for (auto c : {std::pair<float, const char*>{0.27f, "ALONG"}, std::pair<float, const char*>{0.73f, "IN / OUT"}}) {
    RectTransform* r = CreateWidget(p.ui->scene(), "KnobCaption", p.strip, {c.first, kKnobRow},
                                    {0, -kKnobSize * 0.5f - 28}, {166, 44});
    p.ui->Label(r->sceneObject(), c.second, 38, kCaption, TextAnchor::MiddleCenter);
  }
}

void AddTips(TurningUiParts& p) {
  CuttingSceneController* ctl = p.ctl;
  UiBuilder& ui = *p.ui;
  SceneObject* root = p.canvas;
  ctl->TipClickStart = ui.Tip(root, "TipClickStart", TipTexts::ClickStart, {kControlStripShare + 0.01f, 0.9f}, {0.55f, 0.985f});
  // Clear of the score button in the top right corner, which is 260 units from the edge.
  const Vec2 lo{0.25f, 0.78f}, hi{0.85f, 0.97f};
  ctl->TipTutorial1 = ui.Tip(root, "TipTutorial1", TipTexts::Tutorial1, lo, hi);
  ctl->TipTutorial2 = ui.Tip(root, "TipTutorial2", TipTexts::Tutorial2, lo, hi);
  ctl->TipTutorial3 = ui.Tip(root, "TipTutorial3", TipTexts::Tutorial3, lo, hi);
  ctl->TipView = ui.Tip(root, "TipView", TipTexts::View, lo, hi);
}

// The back button's dialog: over everything, it blocks the controls under it.
void AddBackDialog(TurningUiParts& p) {
  CuttingSceneController* ctl = p.ctl;
  UiBuilder& ui = *p.ui;
  RectTransform* dim = CreateStretched(ui.scene(), "AreYouSureDialog", p.canvas);
  dim->sceneObject()->AddComponent<Image>()->color = {0, 0, 0, 0.55f};
  RectTransform* box = CreateWidget(ui.scene(), "Box", dim->sceneObject(), {0.5f, 0.5f}, {0, 0}, {760, 360});
  auto* boxImg = box->sceneObject()->AddComponent<Image>();
  Slice(boxImg, ui.pics.plain);
  boxImg->color = {0.95f, 0.92f, 0.86f, 1};
  RectTransform* q = CreateWidget(ui.scene(), "Question", box->sceneObject(), {0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
  ui.Label(q->sceneObject(), "Leave the lathe and go back to the menu?", 36, kLabel, TextAnchor::MiddleCenter, {30, 15});
  ui.OnClick(ui.MakeButton(box->sceneObject(), "BackOK", "YES, TO THE MENU", {0.04f, 0.06f}, {0.5f, 0.5f}, kStop),
             [ctl] { ctl->BackOK(); });
  ui.OnClick(ui.MakeButton(box->sceneObject(), "BackCancel", "KEEP TURNING", {0.5f, 0.06f}, {0.96f, 0.5f}, kStart),
             [ctl] { ctl->BackCancel(); });
  dim->sceneObject()->SetActive(false);
  ctl->AreYouSureDialog = dim->sceneObject();
}

// The game is played in landscape: a portrait screen shows only the request to turn it.
class ShowOnPortrait : public Component {
 public:
  SceneObject* cover = nullptr;
  void Update() override {
    if (!cover) return;
    const bool portrait = engine().screen.height > engine().screen.width;
    if (cover->activeSelf() != portrait) cover->SetActive(portrait);
  }
};

UiBuilder* OwnedBuilder(Canvas* canvas, Scene& scene, const AudioClipPtr& click) {
  auto* ui = new UiBuilder(scene, click);
  // The builder's lambdas outlive the build: the canvas object owns the builder.
  struct Holder : Component {
    std::unique_ptr<UiBuilder> b;
  };
  canvas->sceneObject()->AddComponent<Holder>()->b.reset(ui);
  auto* clickSource = canvas->sceneObject()->AddComponent<AudioSource>();
  clickSource->playOnAwake = false;
  ui->SetClickSource(clickSource);
  return ui;
}

}  // namespace

TexturePtr ToolIcon(const Tool* like, ToolTypeEnum kind) {
  // A tool of the scene's proportions, outside any scene, only to draw its outline.
  Tool t;
  if (like) {
    t.width = like->width;
    t.height = like->height;
    t.edgeWidth = like->edgeWidth;
    t.thickness = like->thickness;
  }
  t.ToolTypeSelect = kind;
  t.SetToolType();
  t.GenerateToolPoints();
  const bool paper = kind == ToolTypeEnum::Sandpaper;
  return ui::OutlineIcon(t.points, 96, paper ? Rgba{0.86f, 0.74f, 0.52f, 1} : Rgba{0.8f, 0.82f, 0.86f, 1},
                         paper ? Rgba{0.45f, 0.36f, 0.22f, 1} : Rgba{0.28f, 0.3f, 0.34f, 1});
}

void AddTurnYourPhoneScreen(Scene& scene) {
  Canvas* canvas = CreateCanvas(scene, "TurnYourPhoneCanvas", {1080, 1920}, 1, 100);
  canvas->screenMatch = CanvasScreenMatch::Expand;
  canvas->UpdateLayout();
  RectTransform* cover = CreateStretched(scene, "TurnYourPhone", canvas->sceneObject());
  cover->sceneObject()->AddComponent<Image>()->color = {0.1f, 0.085f, 0.075f, 1};  // blocks every control under it
  RectTransform* phone = CreateWidget(scene, "Phone", cover->sceneObject(), {0.5f, 0.58f}, {0, 0}, {360, 360});
  auto* pic = phone->sceneObject()->AddComponent<Image>();
  pic->texture = ui::TurnPhoneIcon(256);
  pic->raycastTarget = false;
  RectTransform* text = CreateWidget(scene, "Message", cover->sceneObject(), {0.1f, 0.25f}, {0.9f, 0.42f}, {0, 0}, {0, 0});
  auto* t = text->sceneObject()->AddComponent<Text>();
  t->text = "Turn your phone\nQuernhollow is played in landscape.";
  t->fontSize = 64;
  t->color = kCaption;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  auto* show = canvas->sceneObject()->AddComponent<ShowOnPortrait>();
  show->cover = cover->sceneObject();
  cover->sceneObject()->SetActive(false);
}

void BuildTurningUi(Scene& scene, TurningUiLinks& links) {
  // Over the knobs' canvas, so that the dialog covers them too.
  Canvas* canvas = CreateCanvas(scene, "Canvas", {1920, 1080}, 1, 1);
  // The strip is a share of the screen's width: on screens narrower than 16:9 its contents
  // must shrink with the width, or labels, knobs and the dialog run over their frames.
  canvas->screenMatch = CanvasScreenMatch::Expand;
  canvas->UpdateLayout();
  TurningUiParts p;
  p.ui = OwnedBuilder(canvas, scene, links.clickClip);
  p.ctl = links.controller;
  p.canvas = canvas->sceneObject();
  // The tips first, then the drawers over them, then the strip over the drawers as they slide
  // out from under it.
  AddTips(p);
  p.toolDrawer = Drawer(*p.ui, p.canvas, "ToolDrawer", 1, {kRow * 3 + kMargin * 4, kRow * 3 + kMargin * 4});
  p.viewDrawer = Drawer(*p.ui, p.canvas, "ViewDrawer", 1, {kRow * 3 + kMargin * 4, kRow + kMargin * 2});
  RectTransform* stripRect =
      CreateWidget(scene, "ControlStrip", p.canvas, {0, 0}, {kControlStripShare, 1}, {0, 0}, {0, 0});
  p.strip = stripRect->sceneObject();
  p.strip->AddComponent<Image>()->color = kPanel;
  AddStartStop(p);
  AddTools(p, links.tool, links.motion);
  AddViews(p);
  AddSeeThroughAndPreview(p);
  AddPaintAndBack(p);
  AddKnobCaptions(p);
  AddBackDialog(p);
}

void BuildPreviewUi(Scene& scene, PreviewSceneController& controller, SceneObject& piece) {
  Canvas* canvas = CreateCanvas(scene, "PreviewCanvas", {1920, 1080}, 1, 5);
  canvas->screenMatch = CanvasScreenMatch::Expand;
  canvas->UpdateLayout();
  UiBuilder* ui = OwnedBuilder(canvas, scene, nullptr);
  PreviewSceneController* ctl = &controller;
  Text* label = nullptr;
  Button* back =
      ui->MakeButtonAt(canvas->sceneObject(), "Back", "BACK", {0, 1}, {20 + 150, -20 - 80}, {300, 160}, kButton, nullptr, &label);
  label->fontSize = 34;
  ui->OnClick(back, [ctl] { ctl->Back(); });
  RectTransform* hr = CreateWidget(scene, "Hint", canvas->sceneObject(), {0.2f, 0.02f}, {0.8f, 0.1f}, {0, 0}, {0, 0});
  ui->Label(hr->sceneObject(), "Drag to turn the piece", 40, {0.25f, 0.22f, 0.2f, 1}, TextAnchor::MiddleCenter);
  auto* turn = piece.AddComponent<RotateByMouse>();
  turn->RotateSpeedAroundAxis = {0, 0};
  turn->RotateSpeedLocal = {20, 0};
  AddTurnYourPhoneScreen(scene);
}

}  // namespace qh
