/*
 * Steps through a list of level pictures and puts the selected one on a display. In game mode
 * Start fills the list and selects the current level's picture; in other modes it returns with the
 * list untouched. Each change of selection ends in UpdateSelect.
 */
#include "progress/FormChanger.h"

#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelSprites.h"

namespace qh {

void FormChanger::Start() {
  auto& global = GlobalSceneController::Get();
  if (global.Mode != GameMode::Game) return;
  EnsureLevelSprites(global.LevelCollection);
  sprites = global.LevelCollection.LevelSprites;
  spriteSelected = global.GetCurrentLevel()->SpriteNr;
  UpdateSelect();
}

void FormChanger::SelectNext() {
  ++spriteSelected;
  if (spriteSelected >= static_cast<int32_t>(sprites.size())) spriteSelected = 0;
  UpdateSelect();
}

void FormChanger::SelectPrevious() {
  --spriteSelected;
  if (spriteSelected < 0) spriteSelected = static_cast<int32_t>(sprites.size()) - 1;
  UpdateSelect();
}

void FormChanger::UpdateSelect() {
  // Also covers an empty list, where SelectPrevious leaves -1 and SelectNext leaves 0.
  if (spriteSelected < 0 || spriteSelected >= static_cast<int32_t>(sprites.size())) return;
  if (!SpriteDisplay) return;
  const SpritePtr& s = sprites[static_cast<size_t>(spriteSelected)];
  SpriteDisplay->sprite = s;
  const auto& children = SpriteDisplay->sceneObject()->transform.children();
  if (!children.empty())
    if (auto* child = children.front()->sceneObject()->GetComponent<SpriteRenderer>()) child->sprite = s;
}

}  // namespace qh
