/*
 * Being open is just a flag, and Update moves the anchored x towards the matching place frame by
 * frame. Panels enter a shared static list in Start and leave it on destruction, which lets an
 * opening panel clear the flag of the others. OpenAround also writes the final x itself, so no
 * frames need to pass.
 */
#include "ui/SlidingPanel.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace qh {

std::vector<SlidingPanel*> SlidingPanel::panels;

SlidingPanel::~SlidingPanel() { Leave(); }

// Runs from both OnDestroy and the destructor; a second call finds nothing to erase.
void SlidingPanel::Leave() { panels.erase(std::remove(panels.begin(), panels.end(), this), panels.end()); }

void SlidingPanel::Start() {
  rectComp = GetComponent<RectTransform>();
  if (std::find(panels.begin(), panels.end(), this) == panels.end()) panels.push_back(this);
}

void SlidingPanel::OnDestroy() { Leave(); }

void SlidingPanel::Slide() {
  slide = true;
  UnslideAllButThis();
}

void SlidingPanel::UnSlide() { slide = false; }

void SlidingPanel::SlideUnSlide() {
  if (!slide) Slide();
  else slide = false;
}

void SlidingPanel::UnslideAllButThis() {
  for (SlidingPanel* p : panels)
    if (p != this) p->slide = false;
}

bool SlidingPanel::OpenAround(SceneObject& control) {
  for (Transform* t = &control.transform; t; t = t->parent()) {
    auto* p = t->sceneObject()->GetComponent<SlidingPanel>();
    if (!p || !p->enabled) continue;
    if (!p->rectComp) p->rectComp = p->GetComponent<RectTransform>();
    // The nearest enabled panel decides. One still sliding open has its flag set but not its final
    // x, so it is completed here.
    if (!p->rectComp || (p->slide && p->rectComp->anchoredPosition.x == p->SlidedPosX)) return false;
    p->Slide();
    p->rectComp->anchoredPosition.x = p->SlidedPosX;
    return true;
  }
  return false;
}

void SlidingPanel::Update() {
  if (!rectComp) return;
  float x = rectComp->anchoredPosition.x;
  float d = SlidedSpeed * (SlidedPosX - StartPosX) * time().deltaTime;
  // Constant speed; an overshoot of less than one step is put right the next frame.
  if (slide) {
    // From 0 to 200 at speed 1, a 0.1 s frame moves 20: 190 becomes 210, and the next frame sets
    // 200.
    if (x < SlidedPosX) x += d;
    else if (x != SlidedPosX) x = SlidedPosX;
  } else {
    if (x > StartPosX) x -= d;
    else if (x != StartPosX) x = StartPosX;
  }
  rectComp->anchoredPosition.x = x;
}

}  // namespace qh
