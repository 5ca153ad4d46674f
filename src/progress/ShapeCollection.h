#pragma once
// The blanks of the free mode. Epoxies unlock with the second level range, metals with the
// third.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "profile/SharedTypes.h"

namespace qh {

class ShapeCollection : public Component {
 public:
  std::vector<WoodShape> woodShapes;
  int32_t selectedWoodShape = 0;  // moved by the main menu

  // Fills woodShapes for the progress record's current level.
  void Start() override;

  // The blanks listed at a level range index, in menu order.
  static std::vector<WoodShape> ShapesForRange(int32_t rangeIndex);
};

}  // namespace qh
