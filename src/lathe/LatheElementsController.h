#pragma once
#include "engine/scene/Component.h"

namespace qh {

class SceneObject;

// Shows or hides the movable lathe parts when the view changes.
class LatheElementsController : public Component {
 public:
  SceneObject* CarriageFront = nullptr;
  SceneObject* CarriageRight = nullptr;
  SceneObject* TailStock = nullptr;

  void ShowCarriageFront(bool show);
  void ShowCarriageRight(bool show);
  void ShowTailStock(bool show);
};

}  // namespace qh
