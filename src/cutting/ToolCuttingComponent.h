#pragma once
// Drives cutting: one step per frame with the chisel, or with the sandpaper when it is selected.
#include <memory>

#include "cutting/CuttingBySandpaper.h"
#include "cutting/CuttingByTool.h"
#include "engine/scene/Component.h"

namespace qh {

class Tool;
class WoodProfile;

class ToolCuttingComponent : public Component {
 public:
  qh::Tool* Tool = nullptr;          // scene link
  WoodProfile* Profile = nullptr;    // scene link: the workpiece
  std::shared_ptr<CuttingByTool> cuttingByTool;          // made at start
  std::shared_ptr<CuttingBySandpaper> cuttingBySandpaper;  // made at start

  void Start() override;
  void Update() override;
};

}  // namespace qh
