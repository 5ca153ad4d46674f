/*
 * Creates both cutters at start and runs one of them per update. The choice is made anew each
 * time, so a changed tool kind takes effect at the next update.
 */
#include "cutting/ToolCuttingComponent.h"

#include "cutting/Tool.h"

namespace qh {

void ToolCuttingComponent::Start() {
  cuttingByTool = std::make_shared<CuttingByTool>();
  // The cutters keep their own links; assigning Profile here later does not reach them.
  cuttingByTool->Profile = Profile;
  cuttingByTool->Tool = Tool;
  cuttingBySandpaper = std::make_shared<CuttingBySandpaper>();
  cuttingBySandpaper->Profile = Profile;
  cuttingBySandpaper->Tool = Tool;
}

void ToolCuttingComponent::Update() {
  if (!Tool || !cuttingByTool || !cuttingBySandpaper) return;
  if (Tool->ToolTypeSelect == ToolTypeEnum::Sandpaper) {
    cuttingBySandpaper->fixedDeltaTime = time().fixedDeltaTime;
    cuttingBySandpaper->Cut();
  } else {
    cuttingByTool->Cut();
  }
}

}  // namespace qh
