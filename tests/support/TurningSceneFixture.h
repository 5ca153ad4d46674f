/*
 * SetUp stores the level in the shared game state, loads the scene and runs one frame before it
 * looks up the controller. Tests then advance the same engine with Frame or Play.
 */
#pragma once
// The turning scene "Cutting" as built for the game, headless on the null backend, driven by
// scripted input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/null/NullRenderBackend.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "lathe/CuttingSceneController.h"
#include "progress/GlobalSceneController.h"
#include "scenes/ScriptPlayer.h"
#include "scenes/TurningScenes.h"

namespace qh::testing {

class TurningSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the load, so whatever reads the level while the scene is built sees this one; a
    // subclass wanting another assigns `level` before calling this SetUp.
    GlobalSceneController::Get().GameState.LevelNr = level;
    engine.screen = {1280, 720, 96};
    UseRenderBackend(engine, std::make_shared<NullRenderBackend>());
    RegisterTurningScenes(engine.scenes);
    engine.scenes.LoadScene("Cutting");
    engine.scenes.ApplyPending();
    Frame();
    scene = engine.scenes.GetSceneByName("Cutting");
    ctl = scene->FindObjectOfType<CuttingSceneController>(true);
    ASSERT_NE(ctl, nullptr);
  }
  void Frame() { engine.Frame(1.0f / 60.0f); }
  void Play(const std::string& script) {
    ScriptPlayer p(ParseScript(script));
    // At most 3000 frames, 50 seconds at 1/60 s each, so a script that never finishes cannot hang
    // the test.
    for (int i = 0; i < 3000 && !p.finished() && !p.failed() && !engine.quitRequested; ++i) {
      p.BeforeFrame(engine);
      Frame();
    }
    // A failed ASSERT returns from Play alone; the calling test runs on.
    ASSERT_FALSE(p.failed()) << p.error();
  }

  int level = 3;
  Engine engine;
  Scene* scene = nullptr;
  CuttingSceneController* ctl = nullptr;
};

}  // namespace qh::testing
