/*
 * On start, hands this object's WoodProfile to the current project, which applies itself to it;
 * either one missing skips this.
 */
#include "progress/GetWoodProfileFromGobal.h"

#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"

namespace qh {

void GetWoodProfileFromGobal::Start() {
  auto* profile = GetComponent<WoodProfile>();
  auto& current = GlobalSceneController::Get().CurrentWoodProfile;
  if (profile && current) current->SetWoodProfile(*profile);
}

}  // namespace qh
