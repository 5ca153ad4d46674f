/*
 * Finds the nearest hit by asking the engine's colliders in turn, each with the distance of the
 * best hit so far as its limit. `hit` is written only when a collider gives a nearer one, so a
 * miss leaves it untouched.
 */
#include "engine/physics/Physics.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace qh {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  Engine* e = Engine::current();
  return e && Raycast(*e, ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  const float len = ray.direction.magnitude();
  if (!(len > 0) || !(maxDistance >= 0)) return false;
  const Ray unit{ray.origin, ray.direction / len};
  bool found = false;
  RaycastHit candidate;
  float best = maxDistance;
  for (Collider* c : engine.CachedObjectsOfType<Collider>()) {
    if (!c->enabled || c->sceneObject()->destroyed()) continue;
    const int layer = c->sceneObject()->layer;
    // The range check comes first, since shifting by 32 or more is undefined.
    if (layer < 0 || layer > 31 || !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
    if (!c->Raycast(unit, best, candidate)) continue;
    if (found && !(candidate.distance < best)) continue;
    found = true;
    best = candidate.distance;
    hit = candidate;
  }
  return found;
}

}  // namespace qh
