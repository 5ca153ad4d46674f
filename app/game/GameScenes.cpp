#include "GameScenes.h"

#include "engine/scene/SceneManager.h"
#include "scenes/PieceShowcase.h"

namespace qhgame {

void RegisterGameScenes(qh::SceneManager& scenes) { qh::RegisterShowcaseScene(scenes); }

std::string StartScene(const qh::SceneManager& scenes) {
  if (scenes.IsRegistered("Cutting")) return "Cutting";
  return qh::kShowcaseScene;
}

}  // namespace qhgame
