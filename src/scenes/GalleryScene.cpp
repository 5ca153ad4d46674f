// The gallery as an editor would have saved it: a scrolling grid of the saved projects'
// thumbnails, the actions on the selected one, the saved-project dialog and the question
// before a removal.
#include <algorithm>
#include <string>

#include "content/models/LatheModels.h"
#include "content/models/StageLights.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "menus/ContentCreator.h"
#include "menus/ContentScript.h"
#include "menus/GallerySceneController.h"
#include "menus/GetContentFromFiles.h"
#include "presentation/ReadyWoodDialog.h"
#include "presentation/ShareClass.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuUi.h"
#include "scenes/TurningUi.h"
#include "ui/GameStatements.h"
#include "ui/Statement.h"

namespace qh {

namespace {

using namespace menu_ui;

constexpr Vec2 kTileSize{330, 290};
constexpr Rgba kTile{0.24f, 0.2f, 0.17f, 1};

// Shows the hint of an empty gallery while the grid holds no tile.
class EmptyGalleryHint : public Component {
 public:
  ContentCreator* grid = nullptr;
  SceneObject* hint = nullptr;
  void Update() override {
    if (grid && hint) hint->SetActive(grid->Contents.empty());
  }
};

// The back key returns to the menu, or closes the dialog that is open.
class GalleryBackKey : public Component {
 public:
  GallerySceneController* ctl = nullptr;
  void Update() override {
    if (!ctl || !input().GetKeyDown(Key::Escape)) return;
    if (ctl->RemoveDialog && ctl->RemoveDialog->activeSelf()) ctl->RemoveNo();
    else if (ctl->ReadyWoodDialog && ctl->ReadyWoodDialog->sceneObject()->activeSelf()) ctl->ReadyWoodDialog->Hide();
    else ctl->ReturnToMainMenu();
  }
};

// As many columns as the view is wide enough for (a 19.5:9 screen holds five, 16:9 four).
class FitColumns : public Component {
 public:
  ContentCreator* grid = nullptr;
  RectTransform* view = nullptr;
  void LateUpdate() override {
    if (!grid || !view) return;
    const float width = view->rect().width - 2 * grid->firstContentPos.x;
    const int columns = std::max(1, static_cast<int>((width + grid->contentDistance.x - kTileSize.x) / grid->contentDistance.x));
    if (columns == grid->maxColumns) return;
    grid->maxColumns = columns;
    grid->RefreshContentsPositions();
  }
};

// One tile: a frame that lights up when selected, the thumbnail (first child) with its
// selected look (its first child, a little larger), and the name (second child).
SceneObject* MakeTile(Scene& scene, SceneObject* parent) {
  RectTransform* r = CreateWidget(scene, "Tile", parent, {0, 1}, {0, 1}, {0, 0}, kTileSize, {0, 1});
  SceneObject* tile = r->sceneObject();
  Image* frame = Panel(tile, kTile, true);
  RectTransform* pic = CreateWidget(scene, "Picture", tile, {0.5f, 1}, {0.5f, 1}, {0, -14}, {302, 210}, {0.5f, 1});
  pic->sceneObject()->AddComponent<Image>()->raycastTarget = false;
  pic->sceneObject()->AddComponent<FitPicture>()->box = {302, 210};
  RectTransform* sel = CreateWidget(scene, "Selected", pic->sceneObject(), {0, 0}, {1, 1}, {0, 0}, {16, 11});
  auto* selImg = sel->sceneObject()->AddComponent<Image>();
  selImg->raycastTarget = false;
  RectTransform* name = CreateWidget(scene, "Name", tile, {0, 0}, {1, 0}, {0, 36}, {-20, 50});
  auto* label = name->sceneObject()->AddComponent<Text>();
  Text* nameText = label;
  label->fontSize = 30;
  label->color = kLight;
  label->alignment = TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  auto* toggle = tile->AddComponent<Toggle>();
  toggle->targetGraphic = frame;
  toggle->checkmark = selImg;
  toggle->disabledColor = toggle->normalColor;  // while the grid scrolls under the finger
  toggle->onValueChanged.AddListener([frame, nameText](bool on) {
    frame->color = on ? kAccent : kTile;
    nameText->color = on ? kLabel : kLight;
  });
  auto* content = tile->AddComponent<ContentScript>();
  // Named after the project once it has one, so that scripts can pick a tile.
  struct NameAfterProject : Component {
    ContentScript* content = nullptr;
    void Update() override {
      if (content && !content->Name.empty()) sceneObject()->name = "Tile:" + content->Name;
    }
  };
  tile->AddComponent<NameAfterProject>()->content = content;
  return tile;
}

void BuildGrid(Scene& scene, SceneObject* root, GallerySceneController& ctl) {
  // The view takes the width the actions leave (a wider screen shows more columns).
  // Below the back button and the title, left of the actions.
  RectTransform* view = CreateWidget(scene, "GalleryView", root, {0, 0}, {1, 1}, {-185, -75}, {-470, -230});
  // The room shows through around the tiles.
  Panel(view->sceneObject(), {kPanel.r, kPanel.g, kPanel.b, 0.55f}, true);
  view->sceneObject()->AddComponent<RectMask>();
  auto* scroll = view->sceneObject()->AddComponent<ScrollView>();
  RectTransform* content = CreateWidget(scene, "Content", view->sceneObject(), {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
  scroll->content = content;
  auto* group = content->sceneObject()->AddComponent<ToggleGroup>();
  group->allowSwitchOff = true;
  auto* grid = content->sceneObject()->AddComponent<ContentCreator>();
  grid->toggleGroup = group;
  grid->firstContentPos = {25, -25};
  grid->contentDistance = {350, -310};
  grid->maxColumns = 4;
  grid->maxRows = 250;
  auto* fit = view->sceneObject()->AddComponent<FitColumns>();
  fit->grid = grid;
  fit->view = view;
  grid->ContentTemplate = [&scene](SceneObject* parent) { return MakeTile(scene, parent); };
  auto* files = content->sceneObject()->AddComponent<GetContentFromFiles>();
  files->contentCreator = grid;
  ctl.GetContentFromFiles = files;
  files->onError = [c = &ctl](const std::string& text) {
    if (c->Message) c->Message->text = text;
  };

  RectTransform* hint = CreateWidget(scene, "EmptyHint", view->sceneObject(), {0.5f, 0.5f}, {0, 0}, {1100, 200});
  Label(scene, hint->sceneObject(), "Nothing here yet. Turn a piece, paint it and save it: it will wait for you here.",
        36, {0.85f, 0.8f, 0.72f, 1});
  auto* empty = view->sceneObject()->AddComponent<EmptyGalleryHint>();
  empty->grid = grid;
  empty->hint = hint->sceneObject();
}

void BuildActions(Scene& scene, SceneObject* root, GallerySceneController* ctl) {
  // On a plaque of its own, so that it reads over the lit wall.
  RectTransform* title = CreateWidget(scene, "Title", root, {0.5f, 1}, {0, -20 - kTouch / 2}, {440, 110});
  Panel(title->sceneObject(), kPanel);
  Label(scene, title->sceneObject(), "GALLERY", 60, kAccent);
  MakeButton(scene, root, "ReturnToMainMenu", "BACK", {0, 1}, {30 + 110, -20 - kTouch / 2}, {220, kTouch}, kButton,
             [ctl] { ctl->ReturnToMainMenu(); });
  // The whole height on the right: three actions at the top, the pages and the copy at the foot.
  RectTransform* column = CreateWidget(scene, "Actions", root, {1, 0}, {1, 1}, {-200, 0}, {340, -80});
  Panel(column->sceneObject(), kPanel);
  SceneObject* c = column->sceneObject();
  const float w = 300, step = kTouch + 15;
  auto top = [&](int i) { return Vec2{0, -20 - kTouch / 2 - step * static_cast<float>(i)}; };
  MakeButton(scene, c, "Open", "OPEN", {0.5f, 1}, top(0), {w, kTouch}, kAccent, [ctl] { ctl->Open(); }, 38);
  MakeButton(scene, c, "Edit", "EDIT", {0.5f, 1}, top(1), {w, kTouch}, kButton, [ctl] { ctl->Edit(); }, 38);
  MakeButton(scene, c, "Remove", "REMOVE", {0.5f, 1}, top(2), {w, kTouch}, kDanger, [ctl] { ctl->Remove(); }, 38);
  const float half = (w - 8) / 2;
  MakeButton(scene, c, "PreviousPage", "<", {0.5f, 0}, {-(half + 8) / 2, 20 + kTouch / 2 + step}, {half, kTouch}, kButton,
             [ctl] { ctl->PreviousPage(); }, 44);
  MakeButton(scene, c, "NextPage", ">", {0.5f, 0}, {(half + 8) / 2, 20 + kTouch / 2 + step}, {half, kTouch}, kButton,
             [ctl] { ctl->NextPage(); }, 44);
  MakeButton(scene, c, "Dupplicate", "DUPLICATE", {0.5f, 0}, {0, 20 + kTouch / 2}, {w, kTouch}, kButton,
             [ctl] { ctl->Dupplicate(); }, 32);
  // Between the actions and the pages.
  RectTransform* msg = CreateWidget(scene, "Message", c, {0.5f, 0.5f}, {0, -30}, {300, 120});
  ctl->Message = Label(scene, msg->sceneObject(), "", 29, {1, 0.8f, 0.7f, 1});
}

void BuildDialogs(Scene& scene, SceneObject* root, GallerySceneController* ctl) {
  SceneObject* panel = nullptr;
  SceneObject* saved = Dialog(scene, root, "ReadyWoodDialog", {1500, 1000}, &panel);
  // The picture above the row of actions, as wide as its proportions let it be.
  RectTransform* pic = CreateWidget(scene, "SavedPicture", panel, {0.5f, 1}, {0.5f, 1}, {0, -30}, {1440, 770}, {0.5f, 1});
  auto* picture = pic->sceneObject()->AddComponent<Image>();
  picture->raycastTarget = false;
  pic->sceneObject()->AddComponent<FitPicture>()->box = {1440, 770};
  RectTransform* nameRect = CreateWidget(scene, "ProjectName", panel, {0, 0}, {0, 0}, {40, 20 + kTouch / 2}, {480, 80}, {0, 0.5f});
  Text* name = Label(scene, nameRect->sceneObject(), "", 36, kLight, TextAnchor::MiddleLeft);
  auto* share = saved->AddComponent<ShareClass>();
  auto* dlg = saved->AddComponent<ReadyWoodDialog>();
  dlg->Image = picture;
  dlg->Name = name;
  dlg->ShareClass = share;
  const float y = 20 + kTouch / 2;
  MakeButton(scene, panel, "ShareImage", "SHARE", {1, 0}, {-740, y}, {240, kTouch}, kButton, [share] { share->ShareImage(); });
  MakeButton(scene, panel, "SaveToGallery", "TO PICTURES", {1, 0}, {-450, y}, {300, kTouch}, kButton,
             [share] { share->SaveToGallery(); }, 30);
  MakeButton(scene, panel, "CloseReadyWoodDialog", "CLOSE", {1, 0}, {-160, y}, {240, kTouch}, kAccent,
             [dlg] { dlg->Hide(); });
  saved->SetActive(false);
  ctl->ReadyWoodDialog = dlg;

  ctl->RemoveDialog = Dialog(scene, root, "RemoveDialog", {900, 460}, &panel);
  RectTransform* q = CreateWidget(scene, "Question", panel, {0.5f, 1}, {0, -120}, {820, 120});
  ctl->RemoveQuestion = Label(scene, q->sceneObject(), "", 44, kLight);
  RectTransform* note = CreateWidget(scene, "Note", panel, {0.5f, 1}, {0, -220}, {820, 50});
  Label(scene, note->sceneObject(), "Its picture goes with it; this cannot be undone.", 29, {0.85f, 0.8f, 0.72f, 1});
  MakeButton(scene, panel, "RemoveYes", "YES, REMOVE", {0.5f, 0}, {-190, y}, {340, kTouch}, kDanger,
             [ctl] { ctl->RemoveYes(); });
  MakeButton(scene, panel, "RemoveNo", "NO", {0.5f, 0}, {190, y}, {340, kTouch}, kButton, [ctl] { ctl->RemoveNo(); });
}

// The gallery hangs in a lit studio, like the preview's: a warm sweep of floor curving up
// into the wall behind the grid, lighter where the light falls.
void BuildGalleryRoom(Scene& scene) {
  SceneObject* sweep = models::AddModel(scene, "StudioSweep", nullptr, models::StudioSweepMesh(),
                                        models::PropMaterial("StudioSweep", {0.66f, 0.5f, 0.38f, 1}, nullptr, 0, 0.15f));
  sweep->transform.SetLocalScale({1.5f, 1.5f, 1.5f});
  if (auto* r = sweep->GetComponent<MeshRenderer>()) r->castShadows = false;
  models::AddLightRig(scene, "GalleryLights", models::StudioRig());
  SceneObject* camObj = scene.CreateObject("Main Camera");
  auto* camera = camObj->AddComponent<Camera>();
  camera->backgroundColor = {0.16f, 0.13f, 0.11f, 1};
  camera->fieldOfView = 30;
  camera->nearClip = 0.3f;
  camera->farClip = 200;
  camObj->transform.SetEulerAngles({4, 0, 0});
  camObj->transform.SetPosition({0, 2.2f, -16});
}

}  // namespace

void BuildGalleryScene(Scene& scene) {
  BuildGalleryRoom(scene);
  auto* ctl = scene.CreateObject("GallerySceneController")->AddComponent<GallerySceneController>();
  Canvas* canvas = CreateCanvas(scene, "Canvas", {1920, 1080}, 1, 1);
  canvas->screenMatch = CanvasScreenMatch::Expand;
  canvas->UpdateLayout();
  SceneObject* root = canvas->sceneObject();
  BuildGrid(scene, root, *ctl);
  BuildActions(scene, root, ctl);
  BuildDialogs(scene, root, ctl);
  // What SHARE and TO PICTURES in the open dialog report (saved, or why not), over the bottom of
  // its picture; built after the dialogs so that it is drawn over them.
  RectTransform* msg = CreateWidget(scene, "Statement", root, {0.5f, 0.5f}, {0, -250}, {1400, 70});
  StatementLine(msg, ctl->sceneObject(), kLight);
  ctl->sceneObject()->AddComponent<GalleryBackKey>()->ctl = ctl;
  AddTurnYourPhoneScreen(scene);
}

}  // namespace qh
