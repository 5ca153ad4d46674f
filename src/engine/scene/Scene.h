/*
 * Owns a set of objects in creation order and finds them by name or by component type. An object
 * flagged as destroyed stays in objects() until it is removed, while the find methods pass over
 * it. The engine is held by plain pointer and must outlive the scene, because tearing down
 * components calls into it.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace qh {

class Engine;

class Scene {
 public:
  Scene(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Marks the object and its children; they are removed at the end of the frame.
  void Destroy(SceneObject* obj);
  // Active object by exact name (or nullptr).
  SceneObject* Find(std::string_view name) const;
  // Any object, active or not.
  SceneObject* FindIncludingInactive(std::string_view name) const;
  std::vector<SceneObject*> rootObjects() const;
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  // Returns the first match in creation order. A component's own enabled flag plays no part, only
  // whether its object is active.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // One object can contribute several entries, in the order its components were attached.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> r;
    for (auto& o : objects_) {
      if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->GetComponents<T>()) r.push_back(t);
    }
    return r;
  }

  // Engine side.
  void RemoveDestroyed();
  void DestroyAll();

 private:
  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  // Lets RemoveDestroyed return at once when nothing was flagged since its last run.
  bool hasDestroyed_ = false;
};

}  // namespace qh
