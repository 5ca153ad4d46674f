/*
 * Get creates the single instance on first use, and progress then moves through it: SetNextLevel
 * changes LevelNr and GetCurrentLevel turns that number into a catalogue entry. Both take their
 * upper limit from GetLastLevelNo.
 */
#include "progress/GlobalSceneController.h"

#include "engine/core/StaticState.h"

namespace qh {

namespace {

std::unique_ptr<GlobalSceneController>& Instance() {
  static std::unique_ptr<GlobalSceneController> instance;
  return instance;
}

}  // namespace

GlobalSceneController& GlobalSceneController::Get() {
  auto& instance = Instance();
  if (!instance) {
    instance.reset(new GlobalSceneController());
    // Registered only on creation, so repeated Get calls add no further registrations.
    StaticState::RegisterReset(&GlobalSceneController::ResetForTests);
  }
  return *instance;
}

void GlobalSceneController::ResetForTests() {
  // A test may reach the record through this first: registered here too, or no later test
  // would start afresh.
  StaticState::RegisterReset(&GlobalSceneController::ResetForTests);
  Instance().reset(new GlobalSceneController());
}

std::optional<Level> GlobalSceneController::GetCurrentLevel() const {
  const auto& levels = LevelCollection.Levels;
  if (GameState.LevelNr < LevelCollection.GetLastLevelNo()) {
    for (const Level& l : levels)
      if (l.LevelNr == GameState.LevelNr) return l;
    return Level();
  }
  if (levels.empty()) return Level();
  return levels.back();
}

void GlobalSceneController::SetNextLevel() {
  // The random draw leaves out the last range, so with the default table a finished player does
  // not reach the Win branch again.
  if (GameState.completedMaxLevel != 0)
    GameState.LevelNr = LevelCollection.GetRandom();
  else
    GameState.LevelNr = GameState.LevelNr + 1;
  isJustCompletedLevel = true;
  int32_t last = LevelCollection.GetLastLevelNo();
  // From 71 the step gives 72, which equals last: Win is set and completedMaxLevel becomes 72.
  if (GameState.LevelNr >= last) {
    GameState.LevelNr = last;
    isJustCompletedLevel = false;
    Mode = GameMode::Win;
    GameState.completedMaxLevel = GameState.LevelNr;
  }
}

}  // namespace qh
