#pragma once
// Counts the starts of its scene in the persistent preference "gameOpenCounter" and hands
// the count to the rating prompt.
#include <cstdint>

#include "engine/scene/Component.h"

namespace qh {

class Preferences;
class RatingPrompt;

class GameManager : public Component {
 public:
  static constexpr const char* kCounterKey = "gameOpenCounter";

  RatingPrompt* ratingPrompt = nullptr;  // scene setting
  Preferences* preferences = nullptr;    // null: the data directory's preferences

  void Start() override { Init(); }
  // Counter + 1, stored at once; then the prompt is initialised with it. A counter that
  // cannot be stored is logged and the count of this run still goes to the prompt.
  void Init();
  int32_t count() const { return count_; }

 private:
  int32_t count_ = 0;
};

}  // namespace qh
