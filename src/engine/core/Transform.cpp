/*
 * Places an object in a tree by walking up the parent links on each call; no world value is
 * cached, so a change to an ancestor shows at once. The world setters convert into the parent's
 * space and store local values. Parent and child hold raw pointers to each other, so the
 * destructor and SetParent must update both ends.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/HierarchyVersion.h"

namespace qh {

Transform::~Transform() {
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  // The children become roots and keep their local values, so whatever this parent added to their
  // world pose is lost.
  for (Transform* ch : children_) ch->parent_ = nullptr;
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 l = localMatrix();
  return parent_ ? parent_->localToWorldMatrix() * l : l;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(world) : world;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quat& world) {
  // World rotation is parent * local, so the parent's inverse goes on the left to get local back.
  localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world;
}

// Multiplies the scales axis by axis and ignores rotation, so it is approximate when a turned
// child sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}

void Transform::Rotate(Vec3 e) { localRotation_ = (localRotation_ * Quat::Euler(e)).normalized(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // never parent an object under its own descendant
  BumpHierarchyVersion();
  // Read the world pose before the links change, because it is computed through the old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the parent's
    // scale is 0, the world value is kept to avoid the division.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
  }
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  c.push_back(const_cast<Transform*>(this));
}

}  // namespace qh
