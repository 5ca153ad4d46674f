#pragma once
// The process-wide state that outlives scenes: the current project, the level catalogue,
// the progress record, the game mode and the painting hand-over. Created on first use; the
// game never resets it (tests do, through ResetForTests).
#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/Texture.h"
#include "profile/SharedTypes.h"
#include "progress/GameState.h"
#include "progress/LevelCollection.h"
#include "progress/PaintingMaterialRepresentation.h"
#include "progress/WoodProfileRepresentation.h"

namespace qh {

class GlobalSceneController {
 public:
  static GlobalSceneController& Get();
  // A fresh state with the initial values, as at process start. Tests only.
  static void ResetForTests();

  std::string CurrentSceneControllerName;
  std::shared_ptr<WoodProfileRepresentation> CurrentWoodProfile;  // none until a scene sets it
  qh::LevelCollection LevelCollection;
  qh::GameState GameState;
  GameMode Mode = GameMode::Game;
  PaintingMaterialRepresentationPtr PaintingMatRepresentation;
  bool isJustCompletedLevel = false;
  TexturePtr PaintedTexture;

  // The level of GameState.LevelNr; past the last level, the last entry (level 71). An
  // all-zero level when the number is missing from the table. Always holds a value.
  std::optional<Level> GetCurrentLevel() const;
  // Advances the progress record: the next level, or a random one once all were completed;
  // past the last level the mode becomes Win and completedMaxLevel 72. The caller saves.
  void SetNextLevel();

 private:
  GlobalSceneController() = default;
};

}  // namespace qh
