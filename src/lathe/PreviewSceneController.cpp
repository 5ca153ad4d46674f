/*
 * Finds the turning scene's controller among the root objects of "Cutting" at start and copies its
 * piece into the preview's own. Back tells that same controller to resume before it unloads this
 * scene.
 */
#include "lathe/PreviewSceneController.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "lathe/CuttingSceneController.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"

namespace qh {

void PreviewSceneController::Start() {
  GlobalSceneController::Get().CurrentSceneControllerName = "PreviewSceneController";
  CuttingSceneController = nullptr;
  if (Scene* cutting = engine().scenes.GetSceneByName("Cutting"))
    for (SceneObject* root : cutting->rootObjects())
      if (auto* c = root->GetComponent<qh::CuttingSceneController>()) {
        CuttingSceneController = c;
        break;
      }
  // If the controller or either piece is absent, nothing is copied and the preview's profile stays
  // as it was.
  if (CuttingSceneController && CuttingSceneController->WoodProfile && WoodProfile)
    CuttingSceneController->WoodProfile->CopyToWoodProfile(*WoodProfile);
}

void PreviewSceneController::Back() {
  if (CuttingSceneController) CuttingSceneController->ReturnFromOtherSceneMode();
  engine().scenes.UnloadScene("Preview");
}

}  // namespace qh
