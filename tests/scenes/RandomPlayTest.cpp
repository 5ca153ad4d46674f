// The whole game driven by random input, as a restless player would: taps on whatever control is
// on screen, drags anywhere, the back key, in any order, through every scene. Whatever happens,
// the game keeps a scene on screen and the projects on disk stay readable and whole.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backend/null/NullRenderBackend.h"
#include "content/silhouettes/Silhouettes.h"
#include "engine/core/Random.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Jpeg.h"
#include "engine/io/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "progress/ProgressFixture.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/MenuScenes.h"
#include "scenes/PaintingScene.h"
#include "scenes/ReadyScenes.h"
#include "scenes/TurningScenes.h"

namespace qh {
namespace {

struct Target {
  std::string name;
  Vec2 at;
};

class RandomPlay : public testing::ProgressFixture {
 protected:
  void Start(int w, int h) {
    GlobalSceneController::ResetForTests();
    InstallSilhouettes();
    engine = std::make_unique<Engine>();
    engine->screen = {w, h, 96};
    UseRenderBackend(*engine, std::make_shared<NullRenderBackend>());
    engine->SetService<PlatformServices>(std::make_shared<RecordingPlatformServices>());
    RegisterTurningScenes(engine->scenes);
    RegisterMenuScenes(engine->scenes);
    RegisterReadyScene(engine->scenes);
    RegisterPaintingScene(engine->scenes);
    engine->scenes.LoadScene("MainMenu");
    engine->scenes.ApplyPending();
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(0.05f);
  }
  // Every control a finger could press now: active, interactable, its centre on the screen.
  std::vector<Target> Targets() const {
    std::vector<Target> out;
    const Rect screen{0, 0, static_cast<float>(engine->screen.width), static_cast<float>(engine->screen.height)};
    for (auto& s : engine->scenes.scenes())
      for (auto& o : s->objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        auto* sel = o->GetComponent<Selectable>();
        auto* r = o->GetComponent<RectTransform>();
        if (!sel || !r || !sel->IsInteractable()) continue;
        Canvas* c = r->rootCanvas();
        if (!c || !c->enabled) continue;
        const Vec2 at = r->ScreenCenter();
        if (screen.Contains(at)) out.push_back({o->name, at});
      }
    return out;
  }
  // What is stored must always be readable: every record loads under its own name, and every
  // picture decodes. Nameless hidden files are never written.
  void ExpectStoredProjectsWhole(const std::string& when) {
    const std::string dir = projectsDir();
    for (const char* hidden : {"/.xml", "/.jpg", "/_t.jpg", "/.stl"})
      EXPECT_FALSE(FileSystem::Exists(dir + hidden)) << when << ": " << hidden;
    for (const std::string& path : FileSystem::ListFiles(dir, "*.xml")) {
      WoodProfileRepresentation r;
      EXPECT_NO_THROW(r.LoadPieceFromPath(path)) << when << ": " << path;
      const std::string file = FileSystem::FileName(path);
      EXPECT_EQ(r.Name.value_or("") + ".xml", file) << when;
    }
    for (const std::string& path : FileSystem::ListFiles(dir, "*.jpg"))
      EXPECT_NO_THROW(Jpeg::Decode(FileSystem::ReadAllBytes(path))) << when << ": " << path;
  }

  std::unique_ptr<Engine> engine;
};

TEST_F(RandomPlay, AnyOrderOfTapsDragsAndBackKeysKeepsTheGameWhole) {
  const struct {
    uint64_t seed;
    int w, h;
  } runs[] = {{1, 1920, 1080}, {2, 2340, 1080}, {3, 1280, 960}, {4, 1920, 1080}};
  for (const auto& run : runs) {
    Start(run.w, run.h);
    Random rnd(run.seed);
    std::ostringstream trail;  // what was done, to replay a failure by hand
    for (int step = 0; step < 160 && !HasFatalFailure(); ++step) {
      const int kind = rnd.Range(0, 100);
      const std::vector<Target> targets = Targets();
      if (kind < 65 && !targets.empty()) {
        const Target& t = targets[static_cast<size_t>(rnd.Range(0, static_cast<int>(targets.size())))];
        if (t.name == "Exit") continue;
        trail << "click " << t.name << "\n";
        engine->input.QueuePress(t.at);
        Frames(1);
        engine->input.QueueRelease();
        Frames(rnd.Range(1, 6));
      } else if (kind < 88) {
        const Vec2 a{rnd.Range(0.0f, 1.0f) * engine->screen.width, rnd.Range(0.0f, 1.0f) * engine->screen.height};
        const Vec2 b{rnd.Range(0.0f, 1.0f) * engine->screen.width, rnd.Range(0.0f, 1.0f) * engine->screen.height};
        trail << "drag " << a.x << "," << a.y << " " << b.x << "," << b.y << "\n";
        engine->input.QueuePress(a);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
          engine->input.QueueMouseMove(a + (b - a) * (static_cast<float>(i) / 4));
          Frames(1);
        }
        engine->input.QueueRelease();
        Frames(1);
      } else if (kind < 92) {
        // Two fingers at once, as on a phone: the first is also the pointer, as the window
        // reports it; the second lands and lifts while the first moves.
        const auto at = [&] {
          return Vec2{rnd.Range(0.0f, 1.0f) * engine->screen.width, rnd.Range(0.0f, 1.0f) * engine->screen.height};
        };
        const Vec2 a = at(), b = at(), c = at();
        trail << "fingers " << a.x << "," << a.y << " " << b.x << "," << b.y << " -> " << c.x << "," << c.y << "\n";
        engine->input.QueueTouch(0, TouchPhase::Began, a);
        engine->input.QueuePress(a);
        Frames(1);
        engine->input.QueueTouch(1, TouchPhase::Began, b);
        Frames(1);
        for (int i = 1; i <= 3; ++i) {
          const Vec2 p = a + (c - a) * (static_cast<float>(i) / 3);
          engine->input.QueueTouch(0, TouchPhase::Moved, p);
          engine->input.QueueMouseMove(p);
          if (i == 2) engine->input.QueueTouch(1, TouchPhase::Ended, b);
          Frames(1);
        }
        engine->input.QueueTouch(0, TouchPhase::Ended, c);
        engine->input.QueueRelease();
        Frames(1);
      } else if (kind < 96) {
        trail << "key Escape\n";
        engine->input.QueueKey(Key::Escape, true);
        Frames(1);
        engine->input.QueueKey(Key::Escape, false);
        Frames(1);
        engine->quitRequested = false;  // the menu's back key quits; the walk goes on
      } else {
        trail << "wait\n";
        Frames(rnd.Range(5, 40));
      }
      engine->scenes.ApplyPending();
      Frames(1);
      ASSERT_NE(engine->scenes.activeScene(), nullptr) << "seed " << run.seed << " after\n" << trail.str();
      ExpectStoredProjectsWhole("seed " + std::to_string(run.seed) + " after\n" + trail.str());
    }
    engine.reset();
  }
}

}  // namespace
}  // namespace qh
