/*
 * Queues scene loads and unloads and carries them out in the order they were asked for. LoadScene
 * and UnloadScene only check the name and append a request; ApplyPending then frees, creates and
 * builds scenes, so running code does not lose its scene in the middle of a call.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace qh {

// Removes the last loaded scene first, an order the vector's own destructor does not promise.
SceneManager::~SceneManager() {
  while (!scenes_.empty()) scenes_.pop_back();
}

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!IsRegistered(name)) {
    std::string running = scenes_.empty() ? std::string("none") : scenes_.front()->name();
    Log::Write("Scene '" + name + "' is not registered; it cannot be loaded. Staying in '" + running + "'.");
    return false;
  }
  pending_.push_back({name, true, mode});
  return true;
}

bool SceneManager::UnloadScene(const std::string& name) {
  bool loaded = GetSceneByName(name) != nullptr;
  // A load still in the queue counts too: loading and then unloading the same name before the
  // queue is applied is accepted, and the scene is built and then removed.
  bool queued = std::any_of(pending_.begin(), pending_.end(), [&](const Request& r) { return r.load && r.name == name; });
  if (!loaded && !queued) {
    Log::Write("Scene '" + name + "' is not loaded; nothing to unload.");
    return false;
  }
  pending_.push_back({name, false, LoadSceneMode::Additive});
  return true;
}

void SceneManager::ApplyPending() {
  // Takes the queue over first, so that a request made by a builder or a callback goes into the
  // next round and does not disturb this loop.
  auto requests = std::move(pending_);
  pending_.clear();
  for (auto& r : requests) {
    if (!r.load) {
      for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
        if ((*it)->name() == r.name) {
          // Additive loads can leave several scenes with one name; a request removes only the
          // earliest. The erase invalidates the iterator, hence the break.
          scenes_.erase(it);
          break;
        }
      continue;
    }
    if (r.mode == LoadSceneMode::Single) {
      while (!scenes_.empty()) scenes_.pop_back();
    }
    auto scene = std::make_unique<Scene>(engine_, r.name);
    Scene* raw = scene.get();
    // Stored before its builder runs, so the builder can already look the scene up by name.
    scenes_.push_back(std::move(scene));
    builders_[r.name](*raw);
    if (onSceneBuilt) onSceneBuilt(*raw);
  }
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

}  // namespace qh
