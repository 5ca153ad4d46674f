/*
 * Switches a lathe part's scene object on or off when asked; a part left null is skipped, so it
 * may stay unassigned.
 */
#include "lathe/LatheElementsController.h"

#include "engine/scene/SceneObject.h"

namespace qh {

static void Show(SceneObject* o, bool show) {
  if (o) o->SetActive(show);
}

void LatheElementsController::ShowCarriageFront(bool show) { Show(CarriageFront, show); }
void LatheElementsController::ShowCarriageRight(bool show) { Show(CarriageRight, show); }
void LatheElementsController::ShowTailStock(bool show) { Show(TailStock, show); }

}  // namespace qh
