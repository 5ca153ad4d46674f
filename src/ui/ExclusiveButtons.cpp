/*
 * Keeps the group's images and the current one, and colours each by comparing it with the current
 * one.
 */
#include "ui/ExclusiveButtons.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace qh {

int ExclusiveButtons::Add(Image* image) {
  // A null image still takes a place, so the indices stay in step with the calls.
  members_.push_back(image);
  if (image) image->color = image == current_ ? selected : normal;
  return static_cast<int>(members_.size()) - 1;
}

void ExclusiveButtons::Select(Image* image) {
  current_ = std::find(members_.begin(), members_.end(), image) != members_.end() ? image : nullptr;
  for (Image* i : members_)
    if (i) i->color = i == current_ ? selected : normal;
}

}  // namespace qh
