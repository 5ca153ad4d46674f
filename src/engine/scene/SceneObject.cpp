#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

namespace qh {

SceneObject::SceneObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->parent())
    if (!t->sceneObject()->active_) return false;
  return true;
}

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  components_.push_back(std::move(c));
  return components_.back().get();
}

}  // namespace qh
