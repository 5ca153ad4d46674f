/*
 * Shows or hides one scenery and, when showing it, passes its look to the cameras before the
 * backdrop is redrawn.
 */
#include "presentation/Scenery.h"

#include "engine/gfx/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "presentation/AutoBackground.h"

namespace qh {

void Scenery::SetParameters() {
  if (!mainCam)
    if (SceneObject* o = scene().Find("Main Camera")) mainCam = o->GetComponent<Camera>();
  if (!autoBackground) autoBackground = scene().FindObjectOfType<qh::AutoBackground>(true);
}

void Scenery::Enable() {
  SetParameters();
  sceneObject()->SetActive(true);
  if (mainCam) mainCam->postProcessProfile = PostEffectsProfile;
  if (!autoBackground) return;
  // The backdrop copies the main camera's look (the main camera draws the backdrop plain).
  autoBackground->PostEffects = PostEffectsProfile;
  // Otherwise the profile is only stored, and the main camera keeps the look set above.
  if (autoBackground->sceneObject()->activeInHierarchy() && autoBackground->enabled) {
    // RefreshBackgroundCamera fills the backdrop's profile only while that is empty, so without
    // this call the previous look would stay.
    autoBackground->RefreshBackgroundCameraBeh();
    autoBackground->EnableAutoBackground();
    autoBackground->RefreshImage();
  }
}

void Scenery::Disable() {
  SetParameters();
  sceneObject()->SetActive(false);
}

}  // namespace qh
