#pragma once
// The frame loop: input -> starts -> fixed steps -> updates -> late updates -> routines -> render ->
// end-of-frame routines -> destruction -> pending scene loads.
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/HierarchyVersion.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace qh {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine most recently constructed and still alive (for code without a scene at hand).
  static Engine* current();

  Time time;
  Screen screen;
  Input input;
  Random random;
  SceneManager scenes{this};

  void Frame(float dt);

  // Called between the routines and the end-of-frame routines; set by a backend.
  std::function<void(Engine&)> onRender;
  // Set by a backend or the game to quit at the end of the frame.
  bool quitRequested = false;
  void Quit() { quitRequested = true; }

  // Active objects across the loaded scenes.
  SceneObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& s : scenes.scenes())
      if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> r;
    for (auto& s : scenes.scenes())
      for (T* t : s->FindObjectsOfType<T>(includeInactive)) r.push_back(t);
    return r;
  }

  // FindObjectsOfType<T>() kept until objects come or go (HierarchyVersion), for lookups
  // made every frame. The list stays valid until the next call for the same type.
  template <class T>
  const std::vector<T*>& CachedObjectsOfType() const {
    std::shared_ptr<void>& slot = cachedLookups_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<CachedLookup<T>>();
    auto& entry = *static_cast<CachedLookup<T>*>(slot.get());
    if (entry.version != HierarchyVersion()) {
      entry.items.clear();
      for (auto& s : scenes.scenes())
        for (T* t : s->template FindObjectsOfType<T>()) entry.items.push_back(t);
      entry.version = HierarchyVersion();
    }
    return entry.items;
  }

  RoutineId StartRoutine(Component* owner, Routine r);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component* owner);
  size_t routineCount() const { return routines_.size(); }

  // Engine-wide services (audio device, application services, ...), one per type.
  template <class T>
  void SetService(std::shared_ptr<T> s) {
    services_[std::type_index(typeid(T))] = std::move(s);
  }
  template <class T>
  T* GetService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  struct Running {
    RoutineId id;
    Component* owner;
    Routine routine;
    float resumeAt = 0;
    long readyFrame = 0;
    // A routine may stop itself (or its owner's routines) while it runs: its frame is
    // destroyed only once it has suspended again.
    bool stepping = false;
    bool stopRequested = false;
  };
  void Stop(Running& r);
  void Step(Running& r);
  void ResumeRoutines(Routine::Wait which);
  std::vector<std::unique_ptr<Running>> routines_;
  RoutineId nextRoutine_ = 1;
  double fixedOwed_ = 0;  // frame time not yet covered by fixed steps
  std::vector<Scene*> frameScenes_;  // the scenes of a component pass, kept for its memory
  template <class T>
  struct CachedLookup {
    uint64_t version = 0;
    std::vector<T*> items;
  };
  mutable std::map<std::type_index, std::shared_ptr<void>> cachedLookups_;
  std::map<std::type_index, std::shared_ptr<void>> services_;
  Engine* previous_;
};

}  // namespace qh
