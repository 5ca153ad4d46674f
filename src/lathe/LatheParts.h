#pragma once
#include "profile/WoodProfile.h"

namespace qh {

// The lathe parts follow a piece only while enabled and while it has a profile.
inline bool LathePartFollows(bool enabled, const WoodProfile* profile) {
  return enabled && profile && profile->Points && !profile->Points->empty();
}

}  // namespace qh
