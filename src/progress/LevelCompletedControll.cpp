/*
 * One scoring result drives both widget lists and the message, so they agree with each other; null
 * entries are skipped.
 */
#include "progress/LevelCompletedControll.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "progress/FormCompare.h"

namespace qh {

bool LevelCompletedControll::isLevelCompleted() {
  if (!formCompare) return false;
  // The getter returns a stored value, so scoring must come first; exactly 95 does not pass.
  formCompare->SetComparePercent();
  return formCompare->GetComparePercent() > 95;
}

void LevelCompletedControll::SetLevelCompletedComponents() {
  bool completed = isLevelCompleted();
  for (SceneObject* o : showOnCompletedObjects)
    if (o) o->SetActive(completed);
  for (SceneObject* o : hideOnCompletedObjects)
    if (o) o->SetActive(!completed);
  if (description) description->text = completed ? "Well done!" : "Correct the form";
}

}  // namespace qh
