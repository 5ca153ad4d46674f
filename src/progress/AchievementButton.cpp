/*
 * Draws one badge from its state and percentage. Start looks up the images and the text by name
 * among the descendants, and Refresh, run on every Update, derives fill, visibility and text from
 * CurrentState and Percent, so others only need to set those two fields.
 */
#include "progress/AchievementButton.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qh {

namespace {

// Checks all direct children before descending, so a direct child wins over a deeper object of the
// same name.
SceneObject* FindChild(SceneObject* parent, const std::string& name) {
  for (Transform* c : parent->transform.children())
    if (c->sceneObject()->name == name) return c->sceneObject();
  for (Transform* c : parent->transform.children())
    if (SceneObject* found = FindChild(c->sceneObject(), name)) return found;
  return nullptr;
}

template <class T>
T* ChildComponent(SceneObject* parent, const char* name) {
  SceneObject* o = FindChild(parent, name);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void AchievementButton::Start() {
  SceneObject* self = sceneObject();
  UnactiveImage = ChildComponent<Image>(self, "UnactiveImage");
  ActiveImage = ChildComponent<Image>(self, "ActiveImage");
  CompletedImage = ChildComponent<Image>(self, "CompletedImage");
  PercentText = ChildComponent<Text>(self, "AchievementPercent");
}

std::string AchievementButton::FormatPercent(float fill) {
  // Rounds to the nearest whole number: 0.126 gives "13%".
  return std::to_string(std::lround(static_cast<double>(fill) * 100)) + "%";
}

void AchievementButton::Refresh() {
  float fill = CurrentState == State::Completed ? 1.0f : Percent / 100;
  if (CompletedImage) CompletedImage->SetFillAmount(fill);
  if (UnactiveImage) UnactiveImage->enabled = CurrentState == State::Unactive;
  if (ActiveImage) ActiveImage->enabled = CurrentState == State::Active;
  // The fill image is also drawn while Active, where its partial fill (Percent 45 gives 0.45)
  // makes the ring.
  bool shown = CurrentState != State::Unactive;
  if (CompletedImage) CompletedImage->enabled = shown;
  if (PercentText) {
    PercentText->enabled = shown;
    // The widget clamps the fill, and the text shows what the ring shows.
    PercentText->text = FormatPercent(CompletedImage ? CompletedImage->fillAmount() : std::clamp(fill, 0.0f, 1.0f));
  }
}

}  // namespace qh
