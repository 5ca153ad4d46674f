/*
 * Drives the menu scenes without a display by giving one engine a null render backend and stepping
 * it by hand. SetUp registers the scenes but loads none, so a test calls Load before it looks up
 * or clicks anything. After that the frame helpers move time on, and the lookups ask whichever
 * scene is active at that moment.
 */
#pragma once
// The game's menu scenes headless: a private data directory, a fresh cross-scene state and
// launch, the menu, turning and gallery scenes registered, and controls pressed by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/null/NullRenderBackend.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/io/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "progress/ProgressFixture.h"
#include "scenes/MenuScenes.h"
#include "scenes/ReadyScenes.h"
#include "scenes/TurningScenes.h"
#include "support/UiInput.h"

namespace qh::testing {

// Keeps the addresses in call order and reports success, so a test can check what would have been
// opened.
class RecordingPlatform : public PlatformServices {
 public:
  std::vector<std::string> opened;
  bool OpenAddress(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
};

class MenuFixture : public ProgressFixture {
 protected:
  void SetUp() override {
    ProgressFixture::SetUp();
    ResetLaunchForTests();
    engine.screen = {1920, 1080, 96};
    UseRenderBackend(engine, std::make_shared<NullRenderBackend>());
    RegisterTurningScenes(engine.scenes);
    RegisterMenuScenes(engine.scenes);
    RegisterReadyScene(engine.scenes);
  }
  void Load(const std::string& name) {
    engine.scenes.LoadScene(name);
    engine.scenes.ApplyPending();
    Frames(2);
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // The product is truncated and one frame added: 0.5 s gives 31 frames, and 0 s still gives one.
  void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }
  ::testing::AssertionResult Click(const std::string& name) { return ClickControl(engine, name, 1.0f / 60.0f); }
  // Frames until the named scene is the active one (at most `seconds`).
  bool WaitForScene(const std::string& name, float seconds = 5) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (engine.scenes.activeScene() && engine.scenes.activeScene()->name() == name) return true;
      engine.Frame(1.0f / 60.0f);
    }
    // Catches a scene that became active in the loop's last frame, after its final check.
    return engine.scenes.activeScene() && engine.scenes.activeScene()->name() == name;
  }
  SceneObject* Object(const std::string& name) const {
    Scene* s = engine.scenes.activeScene();
    return s ? s->FindIncludingInactive(name) : nullptr;
  }
  bool Visible(const std::string& name) const {
    SceneObject* o = Object(name);
    // An active object under an inactive parent counts as hidden.
    return o && o->activeInHierarchy();
  }

  Engine engine;
};

}  // namespace qh::testing
