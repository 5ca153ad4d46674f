/*
 * Switches the shown scenery by list index, checking both the old and new index before touching
 * either.
 */
#include "presentation/SceneriesControler.h"

#include "engine/scene/SceneObject.h"
#include "presentation/Scenery.h"

namespace qh {

void SceneriesControler::SetScenery(int nr) {
  const int count = static_cast<int>(Sceneries.size());
  // Negative numbers are refused as well as those past the end.
  if (nr < 0 || nr >= count) return;
  if (activeSceneryNr < 0 || activeSceneryNr >= count) return;
  // Disabling comes first: when nr is already active, the reverse order would leave that scenery
  // hidden.
  if (Scenery* s = GetScenery(activeSceneryNr)) s->Disable();
  if (Scenery* s = GetScenery(nr)) s->Enable();
  activeSceneryNr = nr;
}

Scenery* SceneriesControler::GetScenery(int nr) const {
  const int count = static_cast<int>(Sceneries.size());
  if (activeSceneryNr < 0 || activeSceneryNr >= count || nr < 0 || nr >= count || !Sceneries[nr]) return nullptr;
  return Sceneries[static_cast<size_t>(nr)]->GetComponent<Scenery>();
}

void SceneriesControler::NextScenery() {
  const int count = static_cast<int>(Sceneries.size());
  if (count == 0) return;
  // With three sceneries, index 2 gives (2 + 1) % 3 = 0.
  SetScenery((activeSceneryNr + 1) % count);
}

}  // namespace qh
