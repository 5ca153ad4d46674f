#pragma once
// The main menu's row of achievement badges, one per level range.
#include <cstdint>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "progress/LevelCollection.h"

namespace qh {

class AchievementButton;

class AchievementPanel : public Component {
 public:
  std::vector<AchievementButton*> AchievemetntButtons;  // one per level range (scene setting)
  Vec2 PositionAfterStart;  // where the single badge goes after a completed level
  std::vector<LevelRange> LevelRanges;

  void Start() override;
  // Q lowers and W raises the current level by one (a development aid).
  void Update() override;

  void InitParameters();
  int32_t GetRange(int32_t currentLevel) const;
  void Refresh(int32_t currentLevel);
  // Shows only the badge of the current range, at PositionAfterStart.
  void OnGameButton();
  void HideAll();
  void OnCreateButton() { HideAll(); }
};

}  // namespace qh
