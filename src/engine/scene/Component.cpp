/*
 * Reaches the scene, engine, time and input through the owning object, so these accessors need a
 * component that is attached. Routines are started with this component as owner, which is how
 * StopAllRoutines finds them; isActiveAndEnabled alone accepts a missing owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace qh {

Transform& Component::transform() const { return owner_->transform; }
Scene& Component::scene() const { return *owner_->scene(); }
Engine& Component::engine() const { return owner_->scene()->engine(); }
const Time& Component::time() const { return engine().time; }
Input& Component::input() const { return engine().input; }
bool Component::isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine r) { return engine().StartRoutine(this, std::move(r)); }
void Component::StopRoutine(RoutineId id) { engine().StopRoutine(id); }
void Component::StopAllRoutines() { engine().StopRoutines(this); }

}  // namespace qh
