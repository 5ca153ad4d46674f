// Transform::Find lives with the scene objects: it matches children by their objects' names, which
// the core transform does not know.
#include "engine/core/Transform.h"
#include "engine/scene/SceneObject.h"

namespace qh {

Transform* Transform::Find(std::string_view name) const {
  auto slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_ && c->owner_->name == head) {
      if (slash == std::string_view::npos) return c;
      if (Transform* r = c->Find(name.substr(slash + 1))) return r;
    }
  }
  return nullptr;
}

}  // namespace qh
