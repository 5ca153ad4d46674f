#pragma once
// A behaviour attached to a scene object: Start once before its first Update, then
// Update (and LateUpdate) every frame while its object is active and it is enabled.
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace qh {

class Engine;
class Input;
class Scene;
class SceneObject;
class Transform;

using RoutineId = long;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void Start() {}
  // Zero or more times per frame, before Update, at the engine's fixed step (physics).
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  // When its object stops being active in the hierarchy (SetActive(false) on it or on a
  // parent), for an enabled component, whether or not it has started yet.
  virtual void OnDisable() {}

  bool enabled = true;

  SceneObject* sceneObject() const { return owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;
  Input& input() const;
  bool started() const { return started_; }
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component: it runs at once to its first wait.
  RoutineId StartRoutine(Routine r);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* owner_ = nullptr;
  bool started_ = false;
};

}  // namespace qh
