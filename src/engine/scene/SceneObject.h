/*
 * Ties a name, a transform and a list of owned components into one object, and searches those
 * components by type. The tree itself lives in the transforms: searches through children follow
 * transform links and step back to each child's object. Pointers handed out are borrowed and last
 * as long as the object that owns the component.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/scene/Component.h"

namespace qh {

class Scene;

class SceneObject {
 public:
  SceneObject(Scene* scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  std::string name;
  int layer = 0;
  // Holds this object's address, one reason the object cannot be copied and lives behind a
  // unique_ptr in its scene.
  Transform transform{this};

  Scene* scene() const { return scene_; }
  bool activeSelf() const { return active_; }
  void SetActive(bool active);
  bool activeInHierarchy() const;
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* Attach(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const {
    // The dynamic_cast also matches base classes and interfaces, so asking for Component itself
    // returns the first one attached.
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> r;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) r.push_back(t);
    return r;
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search for its whole subtree, since nothing below it can be
    // active in the hierarchy.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform.children())
      if (auto* t = ch->sceneObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> r;
    CollectInChildren<T>(r, includeInactive);
    return r;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  // Recursion appends to one shared list, giving the same depth-first order as
  // GetComponentInChildren without a temporary list per object.
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform.children()) ch->sceneObject()->CollectInChildren<T>(out, includeInactive);
  }
  void NotifyDisabled();
  friend class Scene;
  Scene* scene_;
  // This object's own switch; the ancestors' switches are combined with it in activeInHierarchy.
  bool active_ = true;
  // Set by Scene::Destroy, which reaches it through the friend declaration; nothing here clears
  // it.
  bool destroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because it needs the complete SceneObject; a component not yet attached gets
// nullptr.
template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace qh
