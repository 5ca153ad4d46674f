#pragma once
// Our own rating prompt: from the fifth launch on it asks, once per launch, whether the
// player enjoys the game and would rate it in the store. "Later" asks again some launches
// on; "No thanks" and a rating end it for good. Where nothing can open the store page it
// logs so and opens nothing. Its answers live in the preferences beside the launch counter.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace qh {

class Preferences;
class SceneObject;

class RatingPrompt : public Component {
 public:
  SceneObject* panel = nullptr;         // the question with its three answers (scene setting)
  Preferences* preferences = nullptr;   // null: the data directory's preferences

  static constexpr int32_t kFirstAsk = 5;     // launch count of the first question
  static constexpr int32_t kRemindAfter = 5;  // launches between "Later" and the next question
  static constexpr const char* kNextAskKey = "ratingPromptNextAsk";
  static constexpr const char* kDoneKey = "ratingPromptDone";

  void Start() override;
  // Shows the panel when the count has reached the next question and the player has not
  // answered for good.
  void Init(int32_t launchCount);
  // The answers (bound to the panel's controls).
  void Rate();
  void Later();
  void NoThanks();

  bool isAsking() const { return asking_; }
  int32_t launchCount() const { return launchCount_; }
  // "market://details?id=" and the product name the platform reports.
  std::string StoreAddress() const;

 private:
  Preferences& prefs() const;
  void Close();
  // Preference writes that fail are logged: the prompt must never stop the game.
  void Store(const char* key, int32_t value);
  int32_t launchCount_ = 0;
  bool asking_ = false;
};

}  // namespace qh
