/*
 * Gathers the scene registrations of the game in one call, picks the scene to open from what was
 * registered, and passes the end-of-run report on to the turning scenes.
 */
#include "GameScenes.h"

#include "engine/scene/SceneManager.h"
#include "scenes/MenuScenes.h"
#include "scenes/PaintingScene.h"
#include "scenes/PieceShowcase.h"
#include "scenes/ReadyScenes.h"
#include "scenes/TurningScenes.h"

namespace qhgame {

void RegisterGameScenes(qh::SceneManager& scenes) {
  qh::RegisterShowcaseScene(scenes);
  qh::RegisterTurningScenes(scenes);
  qh::RegisterReadyScene(scenes);
  qh::RegisterMenuScenes(scenes);
  qh::RegisterPaintingScene(scenes);
}

void ReportAtEnd(const qh::Engine& engine) { qh::ReportTurningAtEnd(engine); }

// Call after RegisterGameScenes; the last choice is returned without a check.
std::string StartScene(const qh::SceneManager& scenes) {
  if (scenes.IsRegistered("MainMenu")) return "MainMenu";
  if (scenes.IsRegistered("Cutting")) return "Cutting";
  return qh::kShowcaseScene;
}

}  // namespace qhgame
