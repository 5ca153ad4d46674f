/*
 * Turns the current level into the states of a row of badges. Start copies the level ranges and
 * then calls Refresh, which marks badges before the current range completed, that one active and
 * later ones unactive. The badges redraw themselves from the fields set here. The level itself
 * lives in the global game state, which Update changes directly.
 */
#include "progress/AchievementPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "progress/AchievementButton.h"
#include "progress/GlobalSceneController.h"

namespace qh {

void AchievementPanel::Start() {
  InitParameters();
  Refresh(GlobalSceneController::Get().GameState.LevelNr);
}

void AchievementPanel::InitParameters() { LevelRanges = GlobalSceneController::Get().LevelCollection.LevelRanges; }

int32_t AchievementPanel::GetRange(int32_t currentLevel) const {
  return GlobalSceneController::Get().LevelCollection.GetRange(currentLevel);
}

void AchievementPanel::Refresh(int32_t currentLevel) {
  // Ranges and badges are paired by index; surplus entries on either side are ignored.
  const size_t count = std::min(LevelRanges.size(), AchievemetntButtons.size());
  auto setState = [&](size_t i, AchievementButton::State s) {
    if (i < count && AchievemetntButtons[i]) AchievemetntButtons[i]->CurrentState = s;
  };
  int32_t maxP2 = 0;
  for (const LevelRange& r : LevelRanges) maxP2 = std::max(maxP2, r.p2);
  // Past the end of the highest range there is no current badge, so all are completed and the
  // range lookup is skipped.
  if (currentLevel > maxP2) {
    for (size_t i = 0; i < count; ++i) setState(i, AchievementButton::State::Completed);
    return;
  }
  const size_t current = static_cast<size_t>(GetRange(currentLevel));
  if (current < LevelRanges.size() && current < count && AchievemetntButtons[current]) {
    const LevelRange& r = LevelRanges[current];
    // The + 1 counts both ends of the range. For levels 5 to 8, level 7 gives 2 * 100 / 4 = 50 and
    // level 8 gives 75, so the ring is not full before the range is left.
    AchievemetntButtons[current]->Percent =
        static_cast<float>(currentLevel - r.p1) * 100.0f / static_cast<float>(r.p2 - r.p1 + 1);
  }
  for (size_t i = 0; i < count; ++i)
    setState(i, i < current    ? AchievementButton::State::Completed
                : i == current ? AchievementButton::State::Active
                               : AchievementButton::State::Unactive);
  // Runs last because it overrides the states just set.
  if (GlobalSceneController::Get().GameState.completedMaxLevel != 0)
    for (size_t i = 0; i < count; ++i) setState(i, AchievementButton::State::Completed);
}

void AchievementPanel::HideAll() {
  for (AchievementButton* b : AchievemetntButtons)
    if (b) b->sceneObject()->SetActive(false);
}

void AchievementPanel::OnGameButton() {
  HideAll();
  size_t i = static_cast<size_t>(GetRange(GlobalSceneController::Get().GameState.LevelNr));
  // A negative range number has become a huge index by the cast and is rejected here too; all
  // badges then stay hidden.
  if (i >= AchievemetntButtons.size() || !AchievemetntButtons[i]) return;
  SceneObject* badge = AchievemetntButtons[i]->sceneObject();
  badge->SetActive(true);
  RectTransform::Of(badge)->anchoredPosition = PositionAfterStart;
}

void AchievementPanel::Update() {
  int delta = input().GetKeyUp(Key::Q) ? -1 : input().GetKeyUp(Key::W) ? 1 : 0;
  if (delta == 0) return;
  // A reference, so the step changes the shared game state and not a local copy.
  int32_t& level = GlobalSceneController::Get().GameState.LevelNr;
  level += delta;
  Refresh(level);
  Log::Write(std::to_string(level));
}

}  // namespace qh
