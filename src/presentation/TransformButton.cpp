#include "presentation/TransformButton.h"

#include "engine/scene/SceneObject.h"
#include "presentation/AutoBackground.h"

namespace qh {

void TransformButton::ChangeIsSelect() {
  isSelect = !isSelect;
  for (SceneObject* o : ObjectsToShow)
    if (o) o->SetActive(isSelect);
  for (SceneObject* o : ObjectsToHide)
    if (o) o->SetActive(!isSelect);
  if (!isSelect)
    for (SceneObject* o : ObjectsToHideIfDisable)
      if (o) o->SetActive(false);
  RefreshAutoBackground();
}

void TransformButton::RefreshAutoBackground() {
  if (!autoBackground) return;
  if (isSelect) {
    autoBackground->DisableAutoBackground();
  } else {
    autoBackground->EnableAutoBackground();
    autoBackground->RefreshImage();
  }
}

void TransformButton::UnSelect() {
  if (isSelect) ChangeIsSelect();
}

void TransformButton::UnselectAndCancel() {
  if (isSelect) ChangeIsSelect();
}

}  // namespace qh
