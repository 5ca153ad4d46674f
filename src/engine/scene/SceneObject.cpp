/*
 * Handles an object's lifetime, its attached components and its active state. Changes to any of
 * these bump the hierarchy version, which tells cached lookups to rebuild. An object counts as
 * active only if it and all its ancestors are, and OnDisable goes down the subtree only when that
 * combined state is lost.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/HierarchyVersion.h"
#include "engine/scene/Scene.h"

namespace qh {

SceneObject::SceneObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) { BumpHierarchyVersion(); }

SceneObject::~SceneObject() { BumpHierarchyVersion(); }

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->parent())
    if (!t->sceneObject()->active_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (active == active_) return;
  BumpHierarchyVersion();
  // Must be read before the flag changes. Under an inactive parent it is already false, so
  // switching the child off sends no OnDisable.
  const bool was = activeInHierarchy();
  active_ = active;
  if (was && !activeInHierarchy()) NotifyDisabled();
}

void SceneObject::NotifyDisabled() {
  // Indexing with a fresh size check lets OnDisable attach components without breaking the loop.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enabled) c->OnDisable();
  }
  // Children that were inactive themselves were not active in the hierarchy before either.
  const std::vector<Transform*> children = transform.children();
  for (Transform* ch : children)
    if (ch->sceneObject()->active_) ch->sceneObject()->NotifyDisabled();
}

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
  // Set before the component is stored, so it can reach its object from then on.
  c->owner_ = this;
  BumpHierarchyVersion();
  components_.push_back(std::move(c));
  return components_.back().get();
}

}  // namespace qh
