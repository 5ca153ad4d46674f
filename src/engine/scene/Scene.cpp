/*
 * Creates a scene's objects and takes them away in two stages. Destroy only flags a subtree, so
 * pointers to it hold until RemoveDestroyed notifies the components and frees the memory; the name
 * lookups skip flagged objects in between. DestroyAll tears down everything at once without
 * flagging.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/HierarchyVersion.h"
#include "engine/scene/Engine.h"

namespace qh {

Scene::~Scene() { DestroyAll(); }

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(this, std::move(name)));
  SceneObject* o = objects_.back().get();
  if (parent) o->transform.SetParent(parent, false);
  return o;
}


void Scene::Destroy(SceneObject* obj) {
  if (!obj || obj->destroyed_) return;
  BumpHierarchyVersion();
  std::vector<SceneObject*> stack{obj};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    // The whole subtree is flagged, using an explicit stack instead of recursion.
    for (Transform* ch : o->transform.children()) stack.push_back(ch->sceneObject());
  }
  hasDestroyed_ = true;
}

SceneObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

SceneObject* Scene::FindIncludingInactive(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name == name) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::rootObjects() const {
  std::vector<SceneObject*> r;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->transform.parent()) r.push_back(o.get());
  return r;
}

void Scene::RemoveDestroyed() {
  if (!hasDestroyed_) return;
  // Cleared before the callbacks run, so that a Destroy made from OnDestroy sets it again and is
  // handled by the next call.
  hasDestroyed_ = false;
  // Dead objects leave the list first, so an OnDestroy that creates objects cannot disturb the
  // loop over them.
  std::vector<std::unique_ptr<SceneObject>> dead;
  for (auto& o : objects_)
    if (o->destroyed_) dead.push_back(std::move(o));
  // Moving out left null pointers behind; the survivors keep their order.
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
  for (auto& o : dead)
    for (auto& c : o->components_) {
      // Running routines refer to their owner by plain pointer, so they are stopped before the
      // component goes.
      engine_->StopRoutines(c.get());
      c->OnDestroy();
    }
  // Children first so that no transform outlives its parent's bookkeeping.
  for (auto it = dead.rbegin(); it != dead.rend(); ++it) it->reset();
}

// Every OnDestroy runs before the first object is freed, so a callback can still reach the scene's
// other objects.
void Scene::DestroyAll() {
  for (auto& o : objects_)
    for (auto& c : o->components_) {
      engine_->StopRoutines(c.get());
      c->OnDestroy();
    }
  while (!objects_.empty()) objects_.pop_back();
}

}  // namespace qh
