// The controls of the menu, painting, finished-piece and gallery scenes as a player meets
// them on a phone and on screens of several shapes: each scene loaded for real, brought into
// each of its states through its own controls, then measured.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/null/NullRenderBackend.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Jpeg.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuSceneController.h"
#include "progress/LevelCompletedControll.h"
#include "progress/ProgressFixture.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/MenuScenes.h"
#include "scenes/PaintingScene.h"
#include "scenes/ReadyScenes.h"
#include "scenes/TurningScenes.h"
#include "services/RatingPrompt.h"
#include "support/UiInput.h"

namespace qh {
namespace {

class LaterScenes;
using Step = std::function<void(LaterScenes&)>;

struct State {
  const char* name;
  Step enter;  // from a freshly loaded scene
};

struct SceneCase {
  const char* scene;
  std::vector<State> states;
  // Every control scripts and tests press by name: each is on screen in some state.
  std::vector<std::string> controls;
  // A control that leaves the scene, to show that the portrait cover takes its press.
  const char* leaves;
  const char* leadsTo;
};

struct Control {
  std::string name;
  Rect rect;
};

class LaterScenes : public testing::ProgressFixture {
 public:
  void Load(const char* scene, int w, int h) {
    // Several screens in one test: each load starts from a fresh cross-scene state.
    // The launch counter stays as the first load left it: the rating prompt is a state of
    // its own below, not what the fifth load happens to show.
    GlobalSceneController::ResetForTests();
    engine = std::make_unique<Engine>();
    engine->screen = {w, h, 96};
    UseRenderBackend(*engine, std::make_shared<NullRenderBackend>());
    RegisterTurningScenes(engine->scenes);
    RegisterMenuScenes(engine->scenes);
    RegisterReadyScene(engine->scenes);
    RegisterPaintingScene(engine->scenes);
    engine->scenes.LoadScene(scene);
    engine->scenes.ApplyPending();
    Frames(3);
    ASSERT_NE(Active(), nullptr);
    ASSERT_EQ(Active()->name(), scene);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
  }
  Scene* Active() const { return engine->scenes.activeScene(); }
  void Click(const char* name) {
    EXPECT_TRUE(testing::ClickControl(*engine, name, 1.0f / 60)) << name;
    Frames(2);
  }
  template <class T>
  T* Find() const {
    return Active()->FindObjectOfType<T>(true);
  }
  // A saved project with a picture and a thumbnail, as the finished-piece scene leaves it.
  static void SaveProject(const std::string& name) {
    WoodProfileRepresentation r;
    r.MaterialNumber = 2;
    r.Width = 4;
    r.Height = 1;
    r.Points = {{0, 0}, {0, -1}, {4, -1}, {4, 0}};
    r.Name = name;
    r.SaveWoodToFile();
    for (auto [path, w, h] : {std::tuple{WoodProfileRepresentation::ImagePath(name), 1556, 1080},
                              std::tuple{WoodProfileRepresentation::ThumbnailPath(name), 640, 444}}) {
      std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 180);
      std::vector<uint8_t> jpg = Jpeg::Encode(rgba.data(), w, h);
      FileSystem::WriteAllAtomic(path, std::string(jpg.begin(), jpg.end()));
    }
  }

  // The object that covers the whole screen above `o`, if any (a dialog's dimmer, the cover).
  bool UnderScreenCover(SceneObject* o) const {
    const auto& s = engine->screen;
    for (Transform* t = o ? &o->transform : nullptr; t; t = t->parent()) {
      auto* r = t->sceneObject()->GetComponent<RectTransform>();
      if (!r || t->parent() == nullptr) continue;  // the canvas itself spans the screen
      Rect sr = r->ScreenRect();
      if (sr.x <= 0.5f && sr.y <= 0.5f && sr.xMax() >= static_cast<float>(s.width) - 0.5f &&
          sr.yMax() >= static_cast<float>(s.height) - 0.5f && t->sceneObject()->GetComponent<Graphic>())
        return true;
    }
    return false;
  }
  static bool Contains(SceneObject* holder, SceneObject* o) {
    for (Transform* t = o ? &o->transform : nullptr; t; t = t->parent())
      if (t->sceneObject() == holder) return true;
    return false;
  }
  // A scroll view's viewport around o, whose mask hides what scrolled out.
  static bool OutsideItsMask(SceneObject* o, Vec2 p) {
    for (Transform* t = o->transform.parent(); t; t = t->parent())
      if (t->sceneObject()->GetComponent<RectMask>())
        return !t->sceneObject()->GetComponent<RectTransform>()->ScreenRect().Contains(p);
    return false;
  }

  // The controls a player can press now: active, on the screen, not under a dialog, and the
  // press at the centre reaches them. A control that something else hides is a failure.
  std::vector<Control> Reachable() {
    std::vector<Control> out;
    UiEventSystem& events = UiEventSystem::For(*engine);
    const float w = static_cast<float>(engine->screen.width), h = static_cast<float>(engine->screen.height);
    for (auto& o : Active()->objects()) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      auto* sel = o->GetComponent<Selectable>();
      auto* r = o->GetComponent<RectTransform>();
      if (!sel || !r || !sel->enabled) continue;
      Rect sr = r->ScreenRect();
      if (sr.xMax() <= 0 || sr.yMax() <= 0 || sr.x >= w || sr.y >= h) continue;
      if (OutsideItsMask(o.get(), sr.center())) continue;
      Graphic* hit = events.Raycast(sr.center());
      SceneObject* hitObj = hit ? hit->sceneObject() : nullptr;
      if (!Contains(o.get(), hitObj)) {
        if (hitObj && UnderScreenCover(hitObj)) continue;
        ADD_FAILURE() << o->name << " is covered by " << (hitObj ? hitObj->name : std::string("nothing"));
        continue;
      }
      EXPECT_GE(sr.x, -0.5f) << o->name << " runs off the screen";
      EXPECT_GE(sr.y, -0.5f) << o->name << " runs off the screen";
      EXPECT_LE(sr.xMax(), w + 0.5f) << o->name << " runs off the screen";
      EXPECT_LE(sr.yMax(), h + 0.5f) << o->name << " runs off the screen";
      out.push_back({o->name, sr});
    }
    return out;
  }

  // Every visible label fits its rectangle: no word wider than it, no lines below it; and its
  // letters are at least minPixels tall.
  void ExpectLabelsFit(float minPixels = 0) {
    for (auto& o : Active()->objects()) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      auto* t = o->GetComponent<Text>();
      if (!t || t->text.empty() || !t->enabled) continue;
      auto* r = o->GetComponent<RectTransform>();
      const Rect local = r->rect();
      const auto lines = t->Lines(local.width);
      for (const std::string& line : lines)
        EXPECT_LE(t->LineWidth(line), local.width + 1) << "\"" << line << "\" of " << o->name << " is clipped";
      EXPECT_LE(static_cast<float>(lines.size()) * t->fontSize * t->lineSpacing, local.height + 2)
          << "\"" << t->text << "\" (" << o->name << ") runs below its box";
      EXPECT_GE(t->fontSize * r->ScreenRect().height / local.height, minPixels) << "\"" << t->text << "\" is too small to read";
    }
  }

  // Pictures keep their proportions unless drawn as nine slices.
  void ExpectNoStretchedPictures() {
    for (auto& o : Active()->objects()) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      auto* img = o->GetComponent<Image>();
      if (!img || img->type == ImageType::Sliced || !img->enabled) continue;
      TexturePtr tex = img->drawnTexture();
      if (!tex || tex->width() <= 1 || tex->height() <= 1) continue;
      const Rect uv = img->uvRect();
      const float texAspect = static_cast<float>(tex->width()) * uv.width / (static_cast<float>(tex->height()) * uv.height);
      const Rect local = o->GetComponent<RectTransform>()->rect();
      if (local.width <= 1 || local.height <= 1) continue;
      const float aspect = local.width / local.height;
      EXPECT_NEAR(aspect / texAspect, 1, 0.06) << o->name << " stretches its picture";
    }
  }

  std::unique_ptr<Engine> engine;
};

MainMenuSceneController* Menu(LaterScenes& f) { return f.Find<MainMenuSceneController>(); }

const std::vector<SceneCase>& Cases() {
  static const std::vector<SceneCase> cases = {
      {"MainMenu",
       {{"first page", [](LaterScenes&) {}},
        {"level's blank", [](LaterScenes& f) { f.Click("StartGame"); f.Frames(80); }},
        {"free blanks", [](LaterScenes& f) { f.Click("StartCreate"); f.Frames(80); }},
        {"info", [](LaterScenes& f) { f.Click("OpenInfo"); }},
        // What every level turned leads to (the panel itself only asks whether they are).
        {"update", [](LaterScenes& f) { Menu(f)->downloadUpdatePanel->SetActive(true); f.Frames(2); }},
        {"rating", [](LaterScenes& f) { f.Find<RatingPrompt>()->Init(RatingPrompt::kFirstAsk); f.Frames(2); }}},
       {"StartGame", "StartCreate", "OpenGallery", "Exit", "OpenInfo", "CloseInfo", "PreviousShape", "NextShape",
        "GoToCutting", "Restart", "OpenCheckUpdates", "CloseDownloadUpdatePanel", "Rate", "Later", "NoThanks"},
       "OpenGallery",
       "Gallery"},
      {"Painting",
       {{"first", [](LaterScenes&) {}},
        {"oils", [](LaterScenes& f) { f.Click("SelectTool:0"); }},
        {"colours", [](LaterScenes& f) { f.Click("SelectTool:1"); }},
        {"colour chosen", [](LaterScenes& f) { f.Click("SelectTool:1"); f.Click("Color:19"); }},
        {"patterns", [](LaterScenes& f) { f.Click("SelectTool:2"); }},
        {"carving", [](LaterScenes& f) { f.Click("SelectTool:3"); }}},
       [] {
         std::vector<std::string> c = {"SelectTool:0", "SelectTool:1", "SelectTool:2", "SelectTool:3",
                                       "CurrentPaintingBox", "PaintingBack", "PaintingDone"};
         for (int i = 0; i < 20; ++i) c.push_back("Color:" + std::to_string(i));
         for (int i = 0; i < 14; ++i) c.push_back("Pattern:" + std::to_string(i));
         return c;
       }(),
       "PaintingDone",
       "Ready"},
      {"Ready",
       {{"saved", [](LaterScenes& f) { f.Frames(10); }},
        {"posing", [](LaterScenes& f) { f.Click("ChangeIsSelect"); }},
        {"moving", [](LaterScenes& f) { f.Click("ChangeIsSelect"); f.Click("SetMove"); }},
        {"sizing", [](LaterScenes& f) { f.Click("ChangeIsSelect"); f.Click("SetScale"); }},
        // A passed level's way on, as the score above 95 shows it.
        {"passed", [](LaterScenes& f) {
           f.Frames(10);
           auto* done = f.Find<LevelCompletedControll>();
           for (SceneObject* o : done->showOnCompletedObjects) o->SetActive(true);
           for (SceneObject* o : done->hideOnCompletedObjects) o->SetActive(false);
           f.Frames(2);
         }}},
       {"Back", "NextScenery", "ChangeIsSelect", "Done", "ShareImage", "SaveToGallery", "Export3D", "ClickedOnName",
        "SetMove", "SetRotate", "SetScale", "SetMoveX", "SetMoveY", "SetMoveZ", "SetRotationX", "SetRotationY",
        "SetRotationZ", "SetScaleValue"},
       "Back",
       "Painting"},
      {"Gallery",
       {{"grid", [](LaterScenes&) {}},
        {"chosen", [](LaterScenes& f) { f.Click("Tile:P3"); }},
        {"open", [](LaterScenes& f) { f.Click("Tile:P3"); f.Click("Open"); }},
        {"remove", [](LaterScenes& f) { f.Click("Tile:P3"); f.Click("Remove"); }}},
       {"Tile:P0", "Tile:P5", "Open", "Edit", "Remove", "RemoveYes", "RemoveNo", "CloseReadyWoodDialog", "ShareImage",
        "SaveToGallery", "NextPage", "PreviousPage", "Dupplicate", "ReturnToMainMenu"},
       "ReturnToMainMenu",
       "MainMenu"},
  };
  return cases;
}

const std::pair<int, int> kShapes[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}};

void PrepareData(const SceneCase& c) {
  if (std::string(c.scene) == "Gallery")
    for (int i = 0; i < 6; ++i) LaterScenes::SaveProject("P" + std::to_string(i));
}

// On a 6.4-inch phone of 1080 x 2340 (about 403 pixels per inch) every control a player can
// press is at least 9 mm tall and wide and every label's letters are 11 CSS pixels (the page is
// 412 of them high there); on every shape none overlaps another, none is hidden under another,
// none runs off the screen, every label fits and no picture is stretched.
TEST_F(LaterScenes, ControlsAreLargeApartAndLegibleOnEveryShape) {
  const float dpi = std::sqrt(2340.0f * 2340 + 1080.0f * 1080) / 6.4f;
  const float minPixels = 9 / 25.4f * dpi;
  for (const SceneCase& c : Cases()) {
    PrepareData(c);
    for (auto [w, h] : kShapes) {
      std::set<std::string> seen;
      for (const State& s : c.states) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(w) + "x" + std::to_string(h) + " " + s.name);
        Load(c.scene, w, h);
        if (HasFatalFailure()) return;
        s.enter(*this);
        ASSERT_EQ(Active()->name(), c.scene) << "the state stays in the scene";
        std::vector<Control> controls = Reachable();
        for (size_t i = 0; i < controls.size(); ++i) {
          seen.insert(controls[i].name);
          if (w == 2340) {
            EXPECT_GE(controls[i].rect.height, minPixels) << controls[i].name;
            EXPECT_GE(controls[i].rect.width, minPixels) << controls[i].name;
          }
          for (size_t j = i + 1; j < controls.size(); ++j) {
            const Rect& a = controls[i].rect;
            const Rect& b = controls[j].rect;
            const bool overlap =
                a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
            EXPECT_FALSE(overlap) << controls[i].name << " and " << controls[j].name;
          }
        }
        ExpectLabelsFit(w == 2340 ? 11 * 1080.0f / 412 : 0);
        ExpectNoStretchedPictures();
      }
      for (const std::string& name : c.controls)
        EXPECT_TRUE(seen.count(name)) << c.scene << " " << w << "x" << h << ": " << name << " is never on screen";
    }
  }
}

// Upright, each scene shows only the request to turn the phone, and the cover takes the
// presses; turned to landscape the cover goes and the same press works.
TEST_F(LaterScenes, PortraitScreenAsksToTurnThePhoneAndTakesThePresses) {
  for (const SceneCase& c : Cases()) {
    SCOPED_TRACE(c.scene);
    PrepareData(c);
    Load(c.scene, 1080, 2340);
    if (HasFatalFailure()) return;
    SceneObject* cover = Active()->FindIncludingInactive("TurnYourPhone");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeInHierarchy());
    Rect r = cover->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.width, 1080, 1);
    EXPECT_NEAR(r.height, 2340, 1);
    Rect target;
    ASSERT_TRUE(ControlScreenRect(*engine, c.leaves, target)) << c.leaves;
    testing::TapAt(*engine, target.center(), 1.0f / 60);
    Frames(120);
    EXPECT_EQ(Active()->name(), c.scene) << c.leaves << " was pressed through the cover";

    engine->screen = {2340, 1080, 96};
    Frames(2);
    EXPECT_FALSE(cover->activeInHierarchy());
    Click(c.leaves);
    for (int i = 0; i < 300 && Active()->name() != c.leadsTo; ++i) Frames(1);
    EXPECT_EQ(Active()->name(), c.leadsTo);
  }
}

// Where a scene's panels cover part of the screen, the 3D view keeps the parts a player works
// on clear of them: each object's whole mesh, projected, is on screen and beside the panel.
TEST_F(LaterScenes, ThePieceAndTheLatheStayClearOfThePanels) {
  struct Case {
    const char* scene;
    Step enter;
    const char* panel;
    std::vector<const char*> objects;
    bool wholeInView = true;  // or only the part on the screen counts
    const char* beside = nullptr;  // another panel the first keeps apart from
  };
  const std::vector<Case> cases = {
      {"Painting", [](LaterScenes&) {}, "ToolStrip", {"Chuck", "Wood"}},
      {"Ready", [](LaterScenes& f) { f.Click("ChangeIsSelect"); }, "PosePanel", {"Wood"}},
      {"MainMenu", [](LaterScenes& f) { f.Click("StartCreate"); f.Frames(80); }, "GoToCutting", {"TailStock", "Wood"}, false},
      {"MainMenu", [](LaterScenes& f) { f.Click("StartGame"); f.Frames(80); }, "GoToCutting", {"TailStock", "Wood"}, false,
       "Achievements"},
  };
  for (const Case& c : cases) {
    for (auto [w, h] : kShapes) {
      SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(w) + "x" + std::to_string(h));
      Load(c.scene, w, h);
      if (HasFatalFailure()) return;
      c.enter(*this);
      Frames(2);
      Camera* cam = Camera::main(*engine);
      ASSERT_NE(cam, nullptr);
      SceneObject* panel = Active()->Find(c.panel);
      ASSERT_NE(panel, nullptr) << c.panel;
      const Rect cover = panel->GetComponent<RectTransform>()->ScreenRect();
      for (const char* name : c.objects) {
        SCOPED_TRACE(name);
        SceneObject* o = Active()->Find(name);
        ASSERT_TRUE(o && o->GetComponent<MeshFilter>() && o->GetComponent<MeshFilter>()->mesh);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (Vec3 v : o->GetComponent<MeshFilter>()->mesh->vertices) {
          const Vec3 sp = cam->WorldToScreenPoint(o->transform.TransformPoint(v));
          x0 = std::min(x0, sp.x), x1 = std::max(x1, sp.x), y0 = std::min(y0, sp.y), y1 = std::max(y1, sp.y);
        }
        if (c.wholeInView) {
          EXPECT_TRUE(x0 > 0 && y0 > 0 && x1 < static_cast<float>(w) && y1 < static_cast<float>(h))
              << "off the screen: x " << x0 << ".." << x1 << " y " << y0 << ".." << y1;
        } else {
          EXPECT_TRUE(x0 < static_cast<float>(w) && x1 > 0 && y0 < static_cast<float>(h) && y1 > 0) << "not in view";
        }
        const bool apart = x1 <= cover.x || x0 >= cover.xMax() || y1 <= cover.y || y0 >= cover.yMax();
        EXPECT_TRUE(apart) << "under " << c.panel << ": x " << x0 << ".." << x1 << " y " << y0 << ".." << y1
                           << " vs x " << cover.x << ".." << cover.xMax() << " y " << cover.y << ".." << cover.yMax();
      }
      if (c.beside) {
        SceneObject* other = Active()->Find(c.beside);
        ASSERT_NE(other, nullptr) << c.beside;
        const Rect r = other->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(r.xMax() <= cover.x || r.x >= cover.xMax() || r.yMax() <= cover.y || r.y >= cover.yMax())
            << c.panel << " overlaps " << c.beside;
      }
    }
  }
}

}  // namespace
}  // namespace qh
