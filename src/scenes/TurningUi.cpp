#include "scenes/TurningUi.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/UiPictures.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/audio/AudioSource.h"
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
#include "ui/PushedButton.h"
#include "ui/RotateByMouse.h"

namespace qh {

namespace {

const Rgba kPanel{0.13f, 0.11f, 0.1f, 0.92f};
const Rgba kButton{0.9f, 0.86f, 0.78f, 1};
const Rgba kSelected{1.0f, 0.78f, 0.35f, 1};
const Rgba kStart{0.45f, 0.78f, 0.42f, 1};
const Rgba kStop{0.9f, 0.4f, 0.32f, 1};
const Rgba kLabel{0.12f, 0.1f, 0.08f, 1};

struct Pictures {
  TexturePtr button = ui::RoundedRectTexture(96, 48, 12, {1, 1, 1, 1}, {0.55f, 0.5f, 0.45f, 1});
  TexturePtr panel = ui::RoundedRectTexture(96, 64, 14, {1, 1, 1, 1}, {1, 1, 1, 1});
};

class UiBuilder {
 public:
  UiBuilder(Scene& scene, AudioClipPtr click) : scene_(scene), click_(std::move(click)) {}

  Scene& scene() { return scene_; }
  Pictures pics;

  void SetClickSource(AudioSource* s) { clickSource_ = s; }

  Text* Label(SceneObject* parent, const std::string& text, float size, Rgba color, TextAnchor align) {
    RectTransform* r = CreateStretched(scene_, "Label", parent);
    auto* t = r->sceneObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->raycastTarget = false;
    return t;
  }

  // A button filling the cell [min, max] of parent (fractions of it), with a margin.
  Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& text, Vec2 min, Vec2 max,
                     Rgba color, Image** imageOut = nullptr, Text** labelOut = nullptr) {
    RectTransform* r = CreateWidget(scene_, name, parent, min, max, {0, 0}, {-10, -10});
    auto* img = r->sceneObject()->AddComponent<Image>();
    img->texture = pics.button;
    img->color = color;
    auto* b = r->sceneObject()->AddComponent<Button>();
    Text* t = Label(r->sceneObject(), text, 26, kLabel, TextAnchor::MiddleCenter);
    if (imageOut) *imageOut = img;
    if (labelOut) *labelOut = t;
    return b;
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
    img->texture = pics.panel;
    img->color = {0.1f, 0.09f, 0.08f, 0.82f};
    img->raycastTarget = false;
    RectTransform* inner = CreateWidget(scene_, "Text", r->sceneObject(), {0, 0}, {1, 1}, {0, 0}, {-36, -24});
    auto* t = inner->sceneObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = 30;
    t->color = {1, 0.97f, 0.9f, 1};
    t->alignment = TextAnchor::MiddleLeft;
    t->raycastTarget = false;
    r->sceneObject()->SetActive(false);
    return r->sceneObject();
  }

 private:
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

void Highlight(const std::vector<Image*>& group, Image* selected) {
  for (Image* i : group) i->color = i == selected ? kSelected : kButton;
}

}  // namespace

void BuildTurningUi(Scene& scene, TurningUiLinks& links) {
  CuttingSceneController* ctl = links.controller;
  // Over the knobs' canvas, so that the dialog covers them too.
  Canvas* canvas = CreateCanvas(scene, "Canvas", {1920, 1080}, 1, 1);
  // The strip is a share of the screen's width: on screens narrower than 16:9 its contents
  // must shrink with the width, or labels, knobs and the dialog run over their frames.
  canvas->screenMatch = CanvasScreenMatch::Expand;
  canvas->UpdateLayout();
  auto* ui = new UiBuilder(scene, links.clickClip);
  // The builder's lambdas outlive this function: the canvas object owns the builder.
  struct Holder : Component {
    std::unique_ptr<UiBuilder> b;
  };
  canvas->sceneObject()->AddComponent<Holder>()->b.reset(ui);
  auto* clickSource = canvas->sceneObject()->AddComponent<AudioSource>();
  clickSource->playOnAwake = false;
  ui->SetClickSource(clickSource);

  RectTransform* stripRect = CreateWidget(scene, "ControlStrip", canvas->sceneObject(), {0, 0}, {kControlStripShare, 1}, {0, 0},
                                          {0, 0});
  SceneObject* strip = stripRect->sceneObject();
  auto* stripImg = strip->AddComponent<Image>();
  stripImg->color = kPanel;

  // Start / stop.
  Image* startImg = nullptr;
  Text* startLabel = nullptr;
  Row startRow{0.985f, 0.9f};
  Button* start = ui->MakeButton(strip, "StartStopLathe", "START", CellMin(0, 1, startRow), CellMax(0, 1, startRow),
                                 kStart, &startImg, &startLabel);
  ui->OnClick(start, [ctl, startImg, startLabel] {
    SceneObject* tip = ctl->TipClickStart;
    bool showTip = tip && !tip->destroyed() && tip->activeSelf();
    ctl->StartStopLathe();
    bool running = ctl->Lathe && ctl->Lathe->IsRunning;
    startLabel->text = running ? "STOP" : "START";
    startImg->color = running ? kStop : kStart;
    if (showTip) ctl->ShowTipMoveTool();
  });

  // Views.
  auto views = std::make_shared<std::vector<Image*>>();
  Row viewRow{0.89f, 0.82f};
  const struct {
    const char* name;
    const char* label;
    void (CuttingSceneController::*op)();
  } kViews[] = {{"ChangeViewToFront", "FRONT", &CuttingSceneController::ChangeViewToFront},
                {"ChangeViewToRight", "RIGHT", &CuttingSceneController::ChangeViewToRight},
                {"ChangeViewToLeft", "LEFT", &CuttingSceneController::ChangeViewToLeft}};
  for (int i = 0; i < 3; ++i) {
    Image* img = nullptr;
    auto op = kViews[i].op;
    Button* b = ui->MakeButton(strip, kViews[i].name, kViews[i].label, CellMin(i, 3, viewRow), CellMax(i, 3, viewRow),
                               kButton, &img);
    views->push_back(img);
    ui->OnClick(b, [ctl, op, views, img] {
      (ctl->*op)();
      Highlight(*views, img);
    });
  }
  Highlight(*views, (*views)[0]);

  // See-through: the button calls the toggle; its two-state picture ("TransparentButton") is
  // switched by the controller every frame from the material's state.
  Row row3{0.81f, 0.74f};
  Button* seeThrough =
      ui->MakeButton(strip, "SetTransparentOnOff", "", CellMin(0, 2, row3), CellMax(0, 2, row3), kButton);
  ui->OnClick(seeThrough, [ctl] { ctl->SetTransparentOnOff(); });
  {
    RectTransform* r = CreateStretched(scene, "TransparentButton", seeThrough->sceneObject());
    r->sceneObject()->transform.SetAsLastSibling();
    auto* img = r->sceneObject()->AddComponent<Image>();
    img->raycastTarget = false;
    auto* pushed = r->sceneObject()->AddComponent<PushedButton>();
    pushed->SpriteOn = ui::SpriteOf(ui::RoundedRectTexture(96, 48, 12, {0.55f, 0.85f, 1, 1}, {0.2f, 0.45f, 0.6f, 1}),
                                    "SeeThroughOn");
    pushed->SpriteOff = ui::SpriteOf(ui->pics.button, "SeeThroughOff");
    pushed->imageComp = img;
    ui->Label(r->sceneObject(), "SEE-THROUGH", 22, kLabel, TextAnchor::MiddleCenter);
  }
  ui->OnClick(ui->MakeButton(strip, "Preview", "PREVIEW", CellMin(1, 2, row3), CellMax(1, 2, row3), kButton),
              [ctl] { ctl->Preview(); });
  Row row4{0.73f, 0.66f};
  ui->OnClick(ui->MakeButton(strip, "Painting", "PAINT", CellMin(0, 2, row4), CellMax(0, 2, row4), kButton),
              [ctl] { ctl->Painting(); });
  ui->OnClick(ui->MakeButton(strip, "BackToMenu", "BACK", CellMin(1, 2, row4), CellMax(1, 2, row4), kButton),
              [ctl] { ctl->BackToMenu(); });

  // Tools.
  {
    RectTransform* cap = CreateWidget(scene, "ToolsCaption", strip, {0, 0.615f}, {1, 0.655f}, {0, 0}, {-10, 0});
    auto* t = cap->sceneObject()->AddComponent<Text>();
    t->text = "TOOLS";
    t->fontSize = 22;
    t->color = {0.95f, 0.9f, 0.8f, 1};
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
  }
  auto tools = std::make_shared<std::vector<Image*>>();
  const struct {
    const char* kind;
    const char* label;
  } kTools[] = {{"Narrow", "NARROW"}, {"Right", "RIGHT"}, {"Left", "LEFT"},
                {"Round", "ROUND"},   {"Sandpaper", "SAND"}, {"Double", "DOUBLE"}};
  Image* current = nullptr;
  for (int i = 0; i < 6; ++i) {
    Row r = i < 3 ? Row{0.615f, 0.545f} : Row{0.545f, 0.475f};
    Image* img = nullptr;
    std::string name = std::string("ChangeTool:") + kTools[i].kind;
    Button* b = ui->MakeButton(strip, name, kTools[i].label, CellMin(i % 3, 3, r), CellMax(i % 3, 3, r), kButton, &img);
    tools->push_back(img);
    Tool* tool = links.tool;
    std::string kind = kTools[i].kind;
    ui->OnClick(b, [tool, kind, tools, img] {
      if (tool && tool->ChangeTool(kind)) Highlight(*tools, img);
    });
    ToolTypeEnum k;
    if (links.tool && Tool::ParseToolTypeName(kind, k) && k == links.tool->ToolTypeSelect) current = img;
  }
  Highlight(*tools, current);

  // How the chisel advances inside the wood.
  auto types = std::make_shared<std::vector<Image*>>();
  Row typeRow{0.465f, 0.395f};
  Image* t1 = nullptr;
  Image* t2 = nullptr;
  MoveToolByMouse* motion = links.motion;
  Button* b1 =
      ui->MakeButton(strip, "SetType1", "BY FINGER", CellMin(0, 2, typeRow), CellMax(0, 2, typeRow), kButton, &t1);
  Button* b2 = ui->MakeButton(strip, "SetType2", "STEADY", CellMin(1, 2, typeRow), CellMax(1, 2, typeRow), kButton, &t2);
  types->push_back(t1);
  types->push_back(t2);
  ui->OnClick(b1, [motion, types, t1] {
    if (motion) motion->SetType1();
    Highlight(*types, t1);
  });
  ui->OnClick(b2, [motion, types, t2] {
    if (motion) motion->SetType2();
    Highlight(*types, t2);
  });
  Highlight(*types, motion && motion->movingType == 1 ? t1 : t2);

  // Captions under the knobs.
  for (auto c : {std::pair<float, const char*>{0.27f, "ALONG"}, std::pair<float, const char*>{0.73f, "IN / OUT"}}) {
    RectTransform* r = CreateWidget(scene, "KnobCaption", strip, {c.first, 0.2f}, {0, -kKnobSize * 0.5f - 22},
                                    {kKnobSize + 30, 32});
    auto* t = r->sceneObject()->AddComponent<Text>();
    t->text = c.second;
    t->fontSize = 22;
    t->color = {0.95f, 0.9f, 0.8f, 1};
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
  }

  // Tips, to the right of the strip.
  SceneObject* root = canvas->sceneObject();
  ctl->TipClickStart = ui->Tip(root, "TipClickStart", TipTexts::ClickStart, {kControlStripShare + 0.01f, 0.9f}, {0.55f, 0.985f});
  ctl->TipTutorial1 = ui->Tip(root, "TipTutorial1", TipTexts::Tutorial1, {0.25f, 0.78f}, {0.94f, 0.97f});
  ctl->TipTutorial2 = ui->Tip(root, "TipTutorial2", TipTexts::Tutorial2, {0.25f, 0.78f}, {0.94f, 0.97f});
  ctl->TipTutorial3 = ui->Tip(root, "TipTutorial3", TipTexts::Tutorial3, {0.25f, 0.78f}, {0.94f, 0.97f});
  ctl->TipView = ui->Tip(root, "TipView", TipTexts::View, {0.25f, 0.78f}, {0.94f, 0.97f});

  // The back button's dialog: over everything, it blocks the controls under it.
  RectTransform* dim = CreateStretched(scene, "AreYouSureDialog", root);
  auto* dimImg = dim->sceneObject()->AddComponent<Image>();
  dimImg->color = {0, 0, 0, 0.55f};
  RectTransform* box = CreateWidget(scene, "Box", dim->sceneObject(), {0.5f, 0.5f}, {0, 0}, {760, 330});
  auto* boxImg = box->sceneObject()->AddComponent<Image>();
  boxImg->texture = ui->pics.panel;
  boxImg->color = {0.95f, 0.92f, 0.86f, 1};
  RectTransform* q = CreateWidget(scene, "Question", box->sceneObject(), {0, 0.45f}, {1, 1}, {0, 0}, {-60, -30});
  auto* qt = q->sceneObject()->AddComponent<Text>();
  qt->text = "Leave the lathe and go back to the menu?";
  qt->fontSize = 36;
  qt->color = kLabel;
  qt->alignment = TextAnchor::MiddleCenter;
  qt->raycastTarget = false;
  ui->OnClick(ui->MakeButton(box->sceneObject(), "BackOK", "YES, TO THE MENU", {0.05f, 0.1f}, {0.5f, 0.42f}, kStop),
              [ctl] { ctl->BackOK(); });
  ui->OnClick(ui->MakeButton(box->sceneObject(), "BackCancel", "KEEP TURNING", {0.5f, 0.1f}, {0.95f, 0.42f}, kStart),
              [ctl] { ctl->BackCancel(); });
  dim->sceneObject()->SetActive(false);
  ctl->AreYouSureDialog = dim->sceneObject();
}

void BuildPreviewUi(Scene& scene, PreviewSceneController& controller, SceneObject& piece) {
  Canvas* canvas = CreateCanvas(scene, "PreviewCanvas", {1920, 1080}, 1, 5);
  canvas->screenMatch = CanvasScreenMatch::Expand;
  canvas->UpdateLayout();
  Pictures pics;
  RectTransform* r = CreateWidget(scene, "Back", canvas->sceneObject(), {0.02f, 0.88f}, {0.17f, 0.97f}, {0, 0}, {0, 0});
  auto* img = r->sceneObject()->AddComponent<Image>();
  img->texture = pics.button;
  img->color = kButton;
  PreviewSceneController* ctl = &controller;
  r->sceneObject()->AddComponent<Button>()->onClick.AddListener([ctl] { ctl->Back(); });
  RectTransform* lr = CreateStretched(scene, "Label", r->sceneObject());
  auto* label = lr->sceneObject()->AddComponent<Text>();
  label->text = "BACK";
  label->fontSize = 30;
  label->color = kLabel;
  label->alignment = TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  RectTransform* hr = CreateWidget(scene, "Hint", canvas->sceneObject(), {0.2f, 0.02f}, {0.8f, 0.1f}, {0, 0}, {0, 0});
  auto* hint = hr->sceneObject()->AddComponent<Text>();
  hint->text = "Drag to turn the piece";
  hint->fontSize = 28;
  hint->color = {0.25f, 0.22f, 0.2f, 1};
  hint->alignment = TextAnchor::MiddleCenter;
  hint->raycastTarget = false;
  auto* turn = piece.AddComponent<RotateByMouse>();
  turn->RotateSpeedAroundAxis = {0, 0};
  turn->RotateSpeedLocal = {20, 0};
}

}  // namespace qh
