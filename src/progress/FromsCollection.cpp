/*
 * Replaces the catalogue's whole sprite list with a copy, so earlier entries are dropped.
 */
#include "progress/FromsCollection.h"

#include "progress/GlobalSceneController.h"

namespace qh {

void FromsCollection::SetGlobalForms() {
  GlobalSceneController::Get().LevelCollection.LevelSprites = std::vector<SpritePtr>(Forms.begin(), Forms.end());
}

}  // namespace qh
