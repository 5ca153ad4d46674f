#include "services/RatingPrompt.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PlatformServices.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace qh {

Preferences& RatingPrompt::prefs() const { return preferences ? *preferences : Preferences::Default(); }

void RatingPrompt::Start() {
  // Hidden until a launch count asks for it (Init may come first from the scene's GameManager).
  if (panel && !asking_) panel->SetActive(false);
}

void RatingPrompt::Init(int32_t launchCount) {
  launchCount_ = launchCount;
  asking_ = false;
  if (prefs().GetInt(kDoneKey, 0) == 0 && launchCount >= prefs().GetInt(kNextAskKey, kFirstAsk)) asking_ = true;
  if (panel) panel->SetActive(asking_);
}

std::string RatingPrompt::StoreAddress() const {
  return "market://details?id=" + PlatformServicesOf(engine()).productName();
}

void RatingPrompt::Rate() {
  if (!asking_) return;
  if (!PlatformServicesOf(engine()).OpenAddress(StoreAddress())) Log::Write("rating: no store to rate the game in");
  Store(kDoneKey, 1);
  Close();
}

void RatingPrompt::Later() {
  if (!asking_) return;
  // Saturates: a counter near its top (a damaged preferences file) must not wrap round to
  // a negative launch, which would ask at every start.
  Store(kNextAskKey, launchCount_ > INT32_MAX - kRemindAfter ? INT32_MAX : launchCount_ + kRemindAfter);
  Close();
}

void RatingPrompt::NoThanks() {
  if (!asking_) return;
  Store(kDoneKey, 1);
  Close();
}

void RatingPrompt::Close() {
  asking_ = false;
  if (panel) panel->SetActive(false);
}

void RatingPrompt::Store(const char* key, int32_t value) {
  try {
    prefs().SetInt(key, value);
  } catch (const FileError& e) {
    Log::Write(std::string("rating prompt: answer not stored: ") + e.what());
  }
}

}  // namespace qh
