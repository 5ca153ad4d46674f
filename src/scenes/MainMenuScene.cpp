// The main menu as an editor would have saved it: the display lathe with the blank, the
// camera and its two moves, the first page (level counter, modes, achievements), the blank
// selection page and the info, update and rating dialogs.
#include <memory>
#include <string>

#include "content/models/LatheModels.h"
#include "content/models/StageLights.h"
#include "content/ui/UiPictures.h"
#include "content/wood/WoodPictures.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/input/Input.h"
#include "engine/io/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "menus/MainMenuSceneController.h"
#include "presentation/AutoBackground.h"
#include "profile/WoodProfile.h"
#include "progress/AchievementButton.h"
#include "progress/AchievementPanel.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelCollection.h"
#include "progress/ShapeCollection.h"
#include "render/WoodProfileRenderer.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuUi.h"
#include "scenes/TurningUi.h"
#include "services/GameManager.h"
#include "services/RatingPrompt.h"
#include "ui/GameStatements.h"
#include "ui/Rotate.h"
#include "ui/Statement.h"

namespace qh {

namespace {

using namespace menu_ui;

// Lives as long as the process, not the scene, so that coming back to the menu is not taken for
// another launch. BuildMainMenuScene sets it when it creates the GameManager.
bool launchCounted = false;

// Camera places (the lathe's axis runs along x through the origin, the blank's left end at 0).
struct CameraPose {
  Vec3 position;
  // Handed as it is to SetEulerAngles, in the order x, y, z.
  Vec3 euler;
};
// Where the camera stands when the menu opens, and where the move to the blank page starts. The
// two must agree, or the camera would jump as the move begins.
constexpr CameraPose kOverview{{-2.4f, 5.2f, -19.5f}, {13, 5, 0}};
// The end of the first move and the start of the second, so that TURN IT carries on from where the
// camera rests.
constexpr CameraPose kWoodSelect{{2.6f, 2.0f, -12.5f}, {8, 0, 0}};
// The end of the second move, close to the blank; GoToCutting is called before the camera arrives
// here.
constexpr CameraPose kIntoCutting{{2.2f, 0.6f, -5.0f}, {4, 0, 0}};

// Keeps the tailstock against the right end of the displayed blank as blanks change.
class TailstockFollowsBlank : public Component {
 public:
  // Both pointers are set by BuildDisplayLathe; while either is null the component does nothing.
  WoodProfile* profile = nullptr;
  SceneObject* tailstock = nullptr;
  // Runs late in the frame, so that a width changed in an Update is followed in the same frame.
  void LateUpdate() override {
    if (!profile || !tailstock) return;
    Vec3 p = tailstock->transform.position();
    // The blank starts at x = 0, so its width is also the x of its right end: a width of 5 puts
    // the tailstock at 6.7. Its height and depth are kept.
    tailstock->transform.SetPosition({profile->Width + 1.7f, p.y, p.z});
  }
};

// While the camera rests, the lathe's still parts are drawn once into a backdrop and only the
// turning blank, its chuck and the tool rest each frame; a camera move draws everything live and
// the backdrop is drawn again where it comes to rest. (The blank's and the chuck's shadows fall
// below the picture in this light, so the backdrop needs no stand-in for them.)
class StillLatheWhileTheCameraRests : public Component {
 public:
  AutoBackground* backdrop = nullptr;
  Animator* camera = nullptr;
  // Acts on the change between resting and moving, not on the state itself: the backdrop is
  // switched off once as a move begins and drawn again once as it ends.
  void LateUpdate() override {
    if (!backdrop || !camera) return;
    // A move that has ended stays the animator's state, held at its end.
    const bool moving =
        (camera->IsPlaying(MainMenuSceneController::kCameraToWoodSelect) || camera->IsPlaying(kCameraToCutting)) &&
        camera->normalizedTime() < 1;
    // The camera has just set off, and the still picture no longer fits what it sees.
    if (moving && !moving_) backdrop->DisableAutoBackground();
    // The picture is taken again from the new place before it is switched back on, so that the one
    // from the old place does not show.
    if (!moving && moving_) {
      backdrop->RefreshImage();
      backdrop->EnableAutoBackground();
    }
    // Remembered for the next frame, which compares against it; it must come after both tests.
    moving_ = moving;
  }
  // Shared by the state's registration, the test above and the TURN IT button, which must all use
  // the same name.
  static constexpr const char* kCameraToCutting = "MainMenuCameraToCutting";

 private:
  // Starts as resting, which matches a menu that opens with no move playing, so the first frame
  // leaves the backdrop alone.
  bool moving_ = false;
};

// A camera move from one place to another as an animation state (eased by its keys).
AnimatorState CameraMove(const char* name, float length, CameraPose from, CameraPose to, Transform& cam) {
  // Each animated coordinate gets a track of its own. The tracks write into a shared position and
  // rotation, and the last one hands both to the transform.
  AnimatorState s;
  s.name = name;
  s.length = length;
  // At half the time 62 % of the way is done, so the move starts faster than it ends. From x =
  // -2.4 to 2.6 in 1.1 s, the middle key at 0.55 s is -2.4 + 5 * 0.62 = 0.7.
  auto keys = [&](float a, float b) {
    return std::vector<Keyframe>{{0, a}, {length * 0.5f, a + (b - a) * 0.62f}, {length, b}};
  };
  // The state keeps this pointer, so the camera's transform must outlive it.
  auto* t = &cam;
  // Shared pointers, because the track functions run long after this function has returned and
  // must all reach the same two vectors.
  auto pos = std::make_shared<Vec3>(from.position);
  auto rot = std::make_shared<Vec3>(from.euler);
  auto apply = [t, pos, rot] {
    t->SetPosition(*pos);
    t->SetEulerAngles(*rot);
  };
  s.AddTrack(keys(from.position.x, to.position.x), [pos](float v) { pos->x = v; });
  s.AddTrack(keys(from.position.y, to.position.y), [pos](float v) { pos->y = v; });
  s.AddTrack(keys(from.position.z, to.position.z), [pos](float v) { pos->z = v; });
  s.AddTrack(keys(from.euler.x, to.euler.x), [rot](float v) { rot->x = v; });
  // This track has to stay the last one added: it applies the pose, and relies on the other
  // coordinates having been written for this frame. The z angle has no track and keeps its
  // starting value, which is 0 in all three camera places.
  s.AddTrack(keys(from.euler.y, to.euler.y), [rot, apply](float v) {
    rot->y = v;
    apply();
  });
  return s;
}

// The back key closes the dialog that is open, leaves the blank page for the first one, and
// from the first page quits.
class MenuBackKey : public Component {
 public:
  MainMenuSceneController* ctl = nullptr;
  RatingPrompt* prompt = nullptr;
  // One press does one thing: the first match in the chain below wins, so dialogs come before the
  // page behind them, and quitting is what remains.
  void Update() override {
    if (!ctl || !input().GetKeyDown(Key::Escape)) return;
    // Takes null as closed, so a panel that was not built is passed over.
    auto open = [](SceneObject* o) { return o && o->activeSelf(); };
    // The rating prompt answers the back key as LATER, not as a refusal.
    if (prompt && prompt->isAsking()) prompt->Later();
    else if (open(ctl->infoPanel)) ctl->CloseInfo();
    else if (open(ctl->downloadUpdatePanel)) ctl->CloseDownloadUpdatePanel();
    else if (open(ctl->SelectWoodPanel)) ctl->Restart();
    else ctl->Exit();
  }
};

// What the builders of this scene pass to each other. BuildStartPage copies it into its button
// handlers, so the fields those handlers use must be filled before that page is built.
struct MenuLinks {
  MainMenuSceneController* ctl = nullptr;
  Animator* cameraAnimator = nullptr;
  SceneObject* caption = nullptr;  // "LEVEL" over the counter
  Text* captionText = nullptr;
  // Previous and next, in that order; filled by BuildWoodSelectPage and null until then.
  SceneObject* shapeArrows[2] = {nullptr, nullptr};
};

// Sets the controller's profile and shape collection, and leaves the camera's animator in links
// for the two pages, so it has to run before them.
void BuildDisplayLathe(Scene& scene, MainMenuSceneController& ctl, MenuLinks& links) {
  AddWoodMaterials(scene);
  SceneObject* piece = scene.CreateObject("Wood");
  auto* profile = piece->AddComponent<WoodProfile>();
  piece->AddComponent<MeshFilter>();
  piece->AddComponent<MeshRenderer>();
  auto* renderer = piece->AddComponent<WoodProfileRenderer>();
  renderer->profile = profile;
  renderer->vertPerCircle = 64;
  // The blank needs its shape before the lathe is built, because BuildLatheObjects is given the
  // profile's width below.
  profile->ApplyWoodShape({1, 5, 1.5f, std::nullopt});
  // Slow enough that the grain stays visible.
  piece->AddComponent<Rotate>()->RotateSpeed = {-45, 0, 0};
  models::LatheObjects lathe = models::BuildLatheObjects(scene, {0, 0, 0}, profile->Width);
  // Given the piece's transform, as the chuck has to turn with the blank.
  models::AddChuck(scene, piece->transform);
  // The right carriage is not wanted on display. The lathe's parts are tested for null here and
  // below, so a lathe without one of them still builds.
  if (lathe.carriageRight) lathe.carriageRight->SetActive(false);
  // The bench stands out of the menu's pictures, and in its low key light its top and legs
  // would lay long bands across the floor behind the lathe.
  if (lathe.bench) lathe.bench->SetActive(false);
  // Takes over the tailstock's x from the first frame on; the place BuildLatheObjects gave it
  // along the axis does not last.
  auto* follow = piece->AddComponent<TailstockFollowsBlank>();
  follow->profile = profile;
  follow->tailstock = lathe.tailstock;
  ctl.woodProfile = profile;
  ctl.shapeCollection = scene.CreateObject("ShapeCollection")->AddComponent<ShapeCollection>();
  models::AddLightRig(scene, "MenuLights", models::MenuRig());

  SceneObject* camObj = scene.CreateObject("Main Camera");
  auto* camera = camObj->AddComponent<Camera>();
  camera->fieldOfView = 30;
  camera->nearClip = 0.1f;
  camera->farClip = 200;
  camera->backgroundColor = {0.16f, 0.13f, 0.11f, 1};
  // The camera is placed by hand because no animation state is playing yet.
  camObj->transform.SetPosition(kOverview.position);
  camObj->transform.SetEulerAngles(kOverview.euler);
  auto* anim = camObj->AddComponent<Animator>();
  anim->AddState(CameraMove(MainMenuSceneController::kCameraToWoodSelect, 1.1f, kOverview, kWoodSelect, camObj->transform));
  // Kept in a variable, unlike the state above, because an event has to be added before the
  // animator takes it over.
  AnimatorState into =
      CameraMove(StillLatheWhileTheCameraRests::kCameraToCutting, 0.7f, kWoodSelect, kIntoCutting, camObj->transform);
  auto* events = camObj->AddComponent<MainMenuAnimationEvents>();
  events->SceneController = &ctl;
  // Falls within the 0.7 s move, so the change to the turning scene is asked for while the camera
  // is still closing in.
  into.AddEvent(0.35f, [events] { events->GoToCutting(); });
  anim->AddState(std::move(into));
  links.cameraAnimator = anim;

  auto* backdrop = scene.CreateObject("AutoBackgroundController")->AddComponent<AutoBackground>();
  backdrop->Camera = camera;
  // Limits the backdrop to the static props; the turning blank must stay out of it, or it would be
  // frozen into the picture.
  backdrop->BackgroundLayer = models::kStaticPropsMask;
  if (lathe.tailstock) backdrop->RedrawWhenMoved(*lathe.tailstock);  // it follows the blank's length
  // Sits on the camera's object but watches the animator and the backdrop; both are handed over
  // here, and without either it does nothing.
  auto* still = camObj->AddComponent<StillLatheWhileTheCameraRests>();
  still->backdrop = backdrop;
  still->camera = anim;
}

// Five badges in a row, one per level range: grey disc, amber disc, a filling ring.
AchievementPanel* BuildAchievements(Scene& scene, SceneObject* canvas) {
  // Fills one row at the foot of the canvas and returns its panel, which the caller stores in the
  // controller. The row belongs to the canvas and not to a page, so it outlasts the change from
  // one page to the other.
  RectTransform* row = CreateWidget(scene, "Achievements", canvas, {0.5f, 0}, {180, 120}, {760, 150});
  auto* panel = row->sceneObject()->AddComponent<AchievementPanel>();
  panel->PositionAfterStart = {260, 10};  // beside TURN IT on the blank page
  // The three discs are static, so they are made once and used again by each badge and each later
  // build of the menu.
  static const TexturePtr grey = ui::DiscTexture(128, {0.36f, 0.34f, 0.32f, 1}, {0.22f, 0.21f, 0.2f, 1});
  static const TexturePtr amber = ui::DiscTexture(128, {0.52f, 0.4f, 0.22f, 1}, {0.3f, 0.22f, 0.12f, 1});
  static const TexturePtr gold = ui::DiscTexture(128, {1.0f, 0.78f, 0.3f, 1}, {0.62f, 0.42f, 0.12f, 1}, 0.16f);
  const char* names[] = {"Apprentice", "Turner", "Resin", "Metal", "Master"};
  // The number of badges follows the level ranges, not the list of names above.
  const size_t n = GlobalSceneController::Get().LevelCollection.LevelRanges.size();
  for (size_t i = 0; i < n; ++i) {
    // Centres the row whatever its length, 150 apart. With five ranges the first stands at (0 - 2)
    // * 150 = -300 and the last at 300; with their 118 width they reach 359 either side, inside
    // the 760 of the row.
    const float x = (static_cast<float>(i) - (static_cast<float>(n) - 1) * 0.5f) * 150;
    RectTransform* b = CreateWidget(scene, "Achievement" + std::to_string(i), row->sceneObject(), {0.5f, 0.5f},
                                    {x, 10}, {118, 118});
    // Each picture covers the whole badge, so the order of the calls below is the order of the
    // layers, with the ring on top. None of them takes taps.
    auto add = [&](const char* name, const TexturePtr& tex) {
      auto* img = CreateStretched(scene, name, b->sceneObject())->sceneObject()->AddComponent<Image>();
      img->texture = tex;
      img->raycastTarget = false;
      return img;
    };
    add("UnactiveImage", grey);
    add("ActiveImage", amber);
    Image* fill = add("CompletedImage", gold);
    // Drawn as a sector around the centre, so that it can show a part of the circle as progress.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2;
    Text* pct = Label(scene, b->sceneObject(), "", 30, kLabel, TextAnchor::MiddleCenter, "AchievementPercent");
    (void)pct;
    RectTransform* nameRect = CreateWidget(scene, "Name", b->sceneObject(), {0.5f, 0}, {0, -24}, {160, 34});
    // The names cover five ranges; a badge beyond them gets an empty name instead of reading past
    // the array.
    Label(scene, nameRect->sceneObject(), i < 5 ? names[i] : "", 29, kLight);
    // Added in the order of the ranges, so a button's index in the panel is its range's index.
    panel->AchievemetntButtons.push_back(b->sceneObject()->AddComponent<AchievementButton>());
  }
  return panel;
}

// Needs the links from BuildDisplayLathe, BuildCounter and BuildWoodSelectPage, because its
// handlers copy them here and do not see later changes. Fields of the controller are read through
// its pointer at the moment of the press.
void BuildStartPage(Scene& scene, SceneObject* canvas, MenuLinks& links) {
  MainMenuSceneController* ctl = links.ctl;
  // A strip 600 wide along the left edge, as high as the canvas: it is centred 300 from that edge.
  RectTransform* page = CreateWidget(scene, "StartPanel", canvas, {0, 0}, {0, 1}, {300, 0}, {600, 0}, {0.5f, 0.5f});
  ctl->StartPanel = page->sceneObject();
  // EXIT only where the game can close its window; without it the column is a row shorter,
  // its top where it was.
  const bool offersExit = PlatformServicesOf(scene.engine()).canQuit();
  // The height of one button row with its gap. The column loses this much height and its centre
  // rises by half of it, so the top stays at 70 + 430 = 500 above the middle in both cases.
  const float shorter = offersExit ? 0 : kTouch + 12;
  // Above the info entry in the lower left corner.
  RectTransform* column =
      CreateWidget(scene, "Menu", page->sceneObject(), {0.5f, 0.5f}, {40, 70 + shorter / 2}, {480, 860 - shorter});
  Panel(column->sceneObject(), kPanel);
  RectTransform* title = CreateWidget(scene, "Title", column->sceneObject(), {0.5f, 1}, {0, -75}, {470, 90});
  Label(scene, title->sceneObject(), "QUERNHOLLOW", 60, kAccent);
  RectTransform* sub = CreateWidget(scene, "Subtitle", column->sceneObject(), {0.5f, 1}, {0, -130}, {440, 40});
  Label(scene, sub->sceneObject(), "a wood-turning workshop", 29, {0.85f, 0.8f, 0.72f, 1});

  // Shared by the two entries that lead to the blank page; create is true for free turning, which
  // shows the arrows and captions the counter BLANK. The links are captured by value because the
  // original is a local of BuildMainMenuScene and is gone by the time of a press.
  auto showWoodSelect = [links](bool create) {
    MainMenuSceneController* c = links.ctl;
    if (c->StartPanel) c->StartPanel->SetActive(false);
    if (c->SelectWoodPanel) c->SelectWoodPanel->SetActive(true);
    for (SceneObject* a : links.shapeArrows)
      if (a) a->SetActive(create);
    if (links.captionText) links.captionText->text = create ? "BLANK" : "LEVEL";
    // Also what makes the backdrop switch off, as StillLatheWhileTheCameraRests watches for this
    // state.
    links.cameraAnimator->Play(MainMenuSceneController::kCameraToWoodSelect);
  };
  const Vec2 size{400, kTouch};
  // The column's centre has risen by half the missing row, so the first button goes down by the
  // same amount and stays 70 + 185 = 255 above the middle.
  float y = 185 - shorter / 2;
  ctl->StartButton = MakeButton(scene, column->sceneObject(), "StartGame", "PLAY LEVEL", {0.5f, 0.5f}, {0, y}, size,
                                kAccent, [ctl, showWoodSelect] {
                                  // The mode is entered before the page is shown, so the page
                                  // appears with the level already chosen.
                                  ctl->StartGame();
                                  showWoodSelect(false);
                                })->sceneObject();
  // Takes the very place of PLAY LEVEL, as y has not moved on; the two are alternatives and should
  // not be active together.
  ctl->UpdateButton = MakeButton(scene, column->sceneObject(), "ShowDownloadUpdatePanel", "NEW LEVELS?", {0.5f, 0.5f},
                                 {0, y}, size, kAccent, [ctl] { ctl->ShowDownloadUpdatePanel(); })->sceneObject();
  // Hidden at the start, so that PLAY LEVEL is the one seen unless the controller decides
  // otherwise.
  ctl->UpdateButton->SetActive(false);
  y -= kTouch + 12;
  MakeButton(scene, column->sceneObject(), "StartCreate", "FREE TURNING", {0.5f, 0.5f}, {0, y}, size, kButton,
             [ctl, showWoodSelect] {
               ctl->StartCreate();
               // The info entry hangs on the canvas, not on the start panel, so hiding that panel
               // does not hide it.
               if (ctl->infoGO) ctl->infoGO->SetActive(false);
               // The panel is built after this page, so it is looked up at the press and not
               // captured here.
               if (ctl->achievementPanel) ctl->achievementPanel->OnCreateButton();
               showWoodSelect(true);
             });
  y -= kTouch + 12;
  MakeButton(scene, column->sceneObject(), "OpenGallery", "GALLERY", {0.5f, 0.5f}, {0, y}, size, kButton,
             [ctl] { ctl->OpenGallery(); });
  y -= kTouch + 12;
  // The last row, so leaving it out makes no gap between the others.
  if (offersExit) MakeButton(scene, column->sceneObject(), "Exit", "EXIT", {0.5f, 0.5f}, {0, y}, size, kButton, [ctl] { ctl->Exit(); });

  // infoGO: the info entry of the first page.
  RectTransform* info = CreateWidget(scene, "InfoEntry", canvas, {0, 0}, {20 + kTouch / 2, 20 + kTouch / 2}, {kTouch, kTouch});
  ctl->infoGO = info->sceneObject();
  MakeButton(scene, info->sceneObject(), "OpenInfo", "INFO", {0.5f, 0.5f}, {0, 0}, {kTouch, kTouch}, kButton,
             [ctl] { ctl->OpenInfo(); }, 30);
}

// The counter is a child of the canvas, so it stays in view on both pages; just its caption
// changes between LEVEL and BLANK.
void BuildCounter(Scene& scene, SceneObject* canvas, MenuLinks& links) {
  RectTransform* box = CreateWidget(scene, "LevelCounter", canvas, {0.5f, 1}, {300, -110}, {520, 150});
  Panel(box->sceneObject(), kPanel);
  RectTransform* cap = CreateWidget(scene, "Caption", box->sceneObject(), {0.5f, 1}, {0, -30}, {480, 40});
  links.captionText = Label(scene, cap->sceneObject(), "LEVEL", 29, {0.85f, 0.8f, 0.72f, 1});
  links.caption = cap->sceneObject();
  RectTransform* value = CreateWidget(scene, "Counter", box->sceneObject(), {0.5f, 0}, {0, 52}, {480, 80});
  // Starts empty; the controller gets the text to write the current number or blank into.
  links.ctl->textMesh = Label(scene, value->sceneObject(), "", 64, kLight, TextAnchor::MiddleCenter, "TextMesh");
}

// Must follow BuildDisplayLathe, whose animator it captures, and come before BuildStartPage, which
// copies the arrows.
void BuildWoodSelectPage(Scene& scene, SceneObject* canvas, MenuLinks& links) {
  MainMenuSceneController* ctl = links.ctl;
  RectTransform* page = CreateStretched(scene, "SelectWoodPanel", canvas);
  ctl->SelectWoodPanel = page->sceneObject();
  // Either side of the counter (520 wide, centred 300 right of the middle).
  links.shapeArrows[0] = MakeButton(scene, page->sceneObject(), "PreviousShape", "<", {0.5f, 1}, {-55, -110},
                                    {kTouch, kTouch}, kButton, [ctl] { ctl->PreviousShape(); }, 60)->sceneObject();
  links.shapeArrows[1] = MakeButton(scene, page->sceneObject(), "NextShape", ">", {0.5f, 1}, {655, -110}, {kTouch, kTouch},
                                    kButton, [ctl] { ctl->NextShape(); }, 60)->sceneObject();
  // The choice of blank is the free mode's; StartCreate shows the arrows.
  for (SceneObject* a : links.shapeArrows) a->SetActive(false);
  Animator* anim = links.cameraAnimator;
  // In the bottom right corner, below the tailstock and right of the achievement row, which the
  // level mode shows at the foot of this page.
  MakeButton(scene, page->sceneObject(), "GoToCutting", "TURN IT", {1, 0}, {-30 - 170, 30 + kTouch / 2}, {340, kTouch}, kAccent, [anim] {
    // A second tap during the move is ignored, so it cannot start the move, and with it the call
    // to GoToCutting, over again.
    if (!anim->IsPlaying(StillLatheWhileTheCameraRests::kCameraToCutting)) anim->Play(StillLatheWhileTheCameraRests::kCameraToCutting);
  }, 42);
  MakeButton(scene, page->sceneObject(), "Restart", "BACK", {0, 1}, {140, -95}, {220, kTouch}, kButton,
             [ctl] { ctl->Restart(); });
  // The page stays hidden until PLAY LEVEL or FREE TURNING shows it.
  page->sceneObject()->SetActive(false);
}

// The position counts from the middle of the panel's top edge to the middle of the text, so y is
// negative going down. In the info dialog the text at -220, 220 high, ends at -330, and the
// credits at -390, 90 high, begin at -345.
SceneObject* DialogText(Scene& scene, SceneObject* panel, const char* name, const std::string& text, Vec2 pos,
                        Vec2 size, float fontSize, Rgba color, TextAnchor align = TextAnchor::UpperLeft) {
  RectTransform* r = CreateWidget(scene, name, panel, {0.5f, 1}, pos, size);
  Label(scene, r->sceneObject(), text, fontSize, color, align);
  return r->sceneObject();
}

// Dialog returns the object that is shown and hidden, and gives the inner panel for the contents
// through its last argument.
void BuildDialogs(Scene& scene, SceneObject* canvas, MenuLinks& links) {
  MainMenuSceneController* ctl = links.ctl;
  SceneObject* panel = nullptr;
  ctl->infoPanel = Dialog(scene, canvas, "InfoPanel", {1280, 700}, &panel);
  DialogText(scene, panel, "Title", "HOW TO PLAY", {0, -70}, {1160, 60}, 46, kAccent, TextAnchor::MiddleCenter);
  DialogText(scene, panel, "HowToPlay",
             "Press START to switch the lathe on, then drag on the right of the screen to bring the chisel "
             "against the spinning wood: it cuts where the blade touches. Each chisel leaves its own shape; the "
             "knobs move the tool when a finger is in the way. In the levels, turn the piece into the pale "
             "target shape: above 95 the level is passed. Then paint it, pose it in a scenery and keep it in "
             "the gallery. Free turning lets you pick any blank you have unlocked.",
             {0, -220}, {1160, 220}, 32, kLight);
  DialogText(scene, panel, "Credits",
             "CREDITS   Made by the Quernhollow workshop. Every wood picture, sound, model and silhouette is "
             "drawn by the game's own code. Text in DejaVu Sans.",
             {0, -390}, {1160, 90}, 29, {0.85f, 0.8f, 0.72f, 1});
  MakeButton(scene, panel, "CloseInfo", "CLOSE", {0.5f, 0}, {0, 20 + kTouch / 2}, {300, kTouch}, kButton,
             [ctl] { ctl->CloseInfo(); });

  // This reuses the panel variable, so everything that belongs to the info dialog has to be built
  // above this line.
  ctl->downloadUpdatePanel = Dialog(scene, canvas, "DownloadUpdatePanel", {1100, 580}, &panel);
  DialogText(scene, panel, "Title", "ALL LEVELS TURNED", {0, -70}, {1000, 60}, 46, kAccent, TextAnchor::MiddleCenter);
  DialogText(scene, panel, "Text",
             "You have turned every level of the workshop. New levels come with updates of the game; until "
             "then the menu picks a level at random for you to turn again.",
             {0, -220}, {1000, 200}, 32, kLight);
  // The two buttons differ in width, hence the uneven offsets: this one spans -420 to 20 and CLOSE
  // spans 110 to 410.
  MakeButton(scene, panel, "OpenCheckUpdates", "CHECK FOR UPDATES", {0.5f, 0}, {-200, 20 + kTouch / 2}, {440, kTouch},
             kAccent, [ctl] { ctl->OpenCheckUpdates(); }, 30);
  MakeButton(scene, panel, "CloseDownloadUpdatePanel", "CLOSE", {0.5f, 0}, {260, 20 + kTouch / 2}, {300, kTouch}, kButton,
             [ctl] { ctl->CloseDownloadUpdatePanel(); });
}

RatingPrompt* BuildRatingPrompt(Scene& scene, SceneObject* canvas) {
  SceneObject* panel = nullptr;
  SceneObject* dialog = Dialog(scene, canvas, "RatingPrompt", {1000, 500}, &panel);
  auto* prompt = dialog->AddComponent<RatingPrompt>();
  // The component sits on the dialog it shows and hides, so it is on an inactive object while the
  // dialog is closed.
  prompt->panel = dialog;
  DialogText(scene, panel, "Title", "ENJOYING QUERNHOLLOW?", {0, -70}, {900, 60}, 44, kAccent, TextAnchor::MiddleCenter);
  DialogText(scene, panel, "Text", "If you like the workshop, a rating in the store helps it grow.", {0, -180},
             {900, 120}, 32, kLight, TextAnchor::MiddleCenter);
  // The three buttons share this height; at 280 wide and 300 apart they leave gaps of 20.
  const float y = 20 + kTouch / 2;
  MakeButton(scene, panel, "Rate", "RATE", {0.5f, 0}, {-300, y}, {280, kTouch}, kAccent, [prompt] { prompt->Rate(); });
  MakeButton(scene, panel, "Later", "LATER", {0.5f, 0}, {0, y}, {280, kTouch}, kButton, [prompt] { prompt->Later(); });
  MakeButton(scene, panel, "NoThanks", "NO THANKS", {0.5f, 0}, {300, y}, {280, kTouch}, kButton,
             [prompt] { prompt->NoThanks(); });
  // The caller gives it to the back key and, on the first build, to the GameManager.
  return prompt;
}

}  // namespace

// Lets a test have the next build of the menu count as a launch again within the same process.
void ResetLaunchForTests() { launchCounted = false; }

// The order of the calls matters twice over: later builders use what earlier ones put into links
// and the controller, and later widgets are drawn over earlier ones.
void BuildMainMenuScene(Scene& scene) {
  auto* ctl = scene.CreateObject("MainMenuSceneController")->AddComponent<MainMenuSceneController>();
  MenuLinks links;
  links.ctl = ctl;
  BuildDisplayLathe(scene, *ctl, links);

  Canvas* canvas = CreateCanvas(scene, "Canvas", {1920, 1080}, 1, 1);
  // The builders place their widgets in units of the 1920 by 1080 reference; on other proportions
  // the canvas grows beyond it, so edge anchors keep to the real edges.
  canvas->screenMatch = CanvasScreenMatch::Expand;
  canvas->UpdateLayout();
  SceneObject* root = canvas->sceneObject();
  BuildCounter(scene, root, links);
  BuildWoodSelectPage(scene, root, links);  // before the start page, whose entries show it
  BuildStartPage(scene, root, links);
  ctl->achievementPanel = BuildAchievements(scene, root);
  BuildDialogs(scene, root, links);
  // Has to follow BuildStartPage, which creates the info entry; before that the list would hold a
  // null.
  ctl->HideObjectsWhenNextLevel = {ctl->infoGO};
  // Messages the scene before could not show any more (the progress that could not be stored).
  RectTransform* msg = CreateWidget(scene, "Statement", root, {0.5f, 1}, {0, -250}, {1400, 70});
  StatementLine(msg, ctl->sceneObject(), kLight);

  RatingPrompt* prompt = BuildRatingPrompt(scene, root);
  // Lives on the controller's object, which no page hides, so the back key works on both pages.
  auto* back = ctl->sceneObject()->AddComponent<MenuBackKey>();
  back->ctl = ctl;
  back->prompt = prompt;
  // The GameManager is made with the first menu of the process and not when the player returns
  // from another scene.
  if (!launchCounted) {
    launchCounted = true;
    scene.CreateObject("GameManager")->AddComponent<GameManager>()->ratingPrompt = prompt;
  }
  AddTurnYourPhoneScreen(scene);
}

// Ties the names to their builders; no scene is built until one of them is loaded.
void RegisterMenuScenes(SceneManager& scenes) {
  scenes.Register("MainMenu", BuildMainMenuScene);
  scenes.Register("Gallery", BuildGalleryScene);
}

}  // namespace qh
