#pragma once
// The sceneries of the finished-piece scene; one is shown at a time.
#include <vector>

#include "engine/scene/Component.h"

namespace qh {

class SceneObject;
class Scenery;

class SceneriesControler : public Component {
 public:
  std::vector<SceneObject*> Sceneries;  // each carries a Scenery
  int activeSceneryNr = 0;

  // Ignored for a number outside the list (or while the active number is outside it);
  // the active number itself disables and enables that scenery again, which refreshes it.
  void SetScenery(int nr);
  Scenery* GetScenery(int nr) const;
  // The next one, from the last back to the first.
  void NextScenery();
};

}  // namespace qh
