#pragma once
// An alternative tool motion, front view only: the shank's break lines stop the tool against
// the wood, and the wood slows the chisel by a budget that every probe in contact uses up.
#include <vector>

#include "control/MoveObjectByMouse.h"
#include "engine/core/Vec.h"

namespace qh {

class Tool;
class WoodProfile;
class CuttingByTool;

class MoveToolByMouse2 : public MoveObjectByMouseClick {
 public:
  qh::Tool* Tool = nullptr;
  std::vector<Vec2> cuttingPoints;

  void GoToPosition() override;
  std::vector<Vec2>& getCuttingPoints() { return cuttingPoints; }

  // Allowed advance for probes meeting the wood at distances r (in probe order) when the
  // motion is mLength long.
  static float SpeedBudget(const std::vector<float>& r, float mLength);

 protected:
  Vec2 GetToolVector() const;
  virtual void ApplyLineBreaks();
  virtual void ApplyMaterialCutting();

 private:
  CuttingByTool* Cutter() const;
};

}  // namespace qh
