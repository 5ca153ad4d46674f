/*
 * Loads the launch counter, raises it and writes it back before the rating prompt decides by it
 * whether to ask.
 */
#include "services/GameManager.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"
#include "services/RatingPrompt.h"

namespace qh {

void GameManager::Init() {
  Preferences& prefs = preferences ? *preferences : Preferences::Default();
  const int32_t stored = prefs.GetInt(kCounterKey, 0);
  // Stays at INT32_MAX, since signed overflow is undefined behaviour.
  count_ = stored < INT32_MAX ? stored + 1 : stored;
  try {
    prefs.SetInt(kCounterKey, count_);
  } catch (const FileError& e) {
    Log::Write(std::string("launch counter not stored: ") + e.what());
  }
  if (ratingPrompt) ratingPrompt->Init(count_);
}

}  // namespace qh
