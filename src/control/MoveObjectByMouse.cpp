#include "control/MoveObjectByMouse.h"

#include "engine/core/Ray.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace qh {

PointerState PointerState::Read(const Input& input) {
  PointerState p;
  p.position = input.mousePosition();
  p.down = input.GetMouseButtonDown(0);
  p.held = input.GetMouseButton(0);
  p.up = input.GetMouseButtonUp(0);
  if (input.touchCount() > 0) {
    const Touch& t = input.GetTouch(0);
    bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    p.position = t.position;
    p.down = p.down || t.phase == TouchPhase::Began;
    p.held = p.held || !ended;
    p.up = p.up || ended;
  }
  return p;
}

Vec3 MoveObjectByMouse::GetPositionByMouse() {
  Vec3 here = transform().position();
  if (!Camera) return here;
  Plane plane(PlaneNormal, Vec3::Scale(PlaneNormal, here));
  Ray ray = Camera->ScreenPointToRay(PointerState::Read(input()).position);
  float enter = 0;
  if (!plane.Raycast(ray, enter)) return here;
  return ray.GetPoint(enter);
}

void MoveObjectByMouse::OnUpdate() { newPosition = GetPositionByMouse(); }

void MoveObjectByMouseClick::OnUpdate() {
  newPosition = GetPositionByMouse();
  Vec3 p = transform().position();
  PointerState pointer = PointerState::Read(input());
  // The left strip of the screen belongs to the knobs and buttons, and so does any control
  // elsewhere (UNDO, REDO): a press there never drags, so a finger's tremble on a button does not
  // cut. It also ends a drag still going: one the demonstration held when the player pressed.
  auto strip = static_cast<float>(static_cast<int>(static_cast<float>(engine().screen.width) * 0.19f));
  if (pointer.down) {
    objectMoving = pointer.position.x > strip && !UiEventSystem::For(engine()).HandlerAt(pointer.position);
    if (objectMoving) changePos = newPosition - p;
  }
  if (pointer.held && objectMoving) SetGoToPosition(newPosition - changePos);
  if (pointer.up) {
    objectMoving = false;
    Diff = Vec3::zero();
  }
  if (objectMoving) GoToPosition();
}

void MoveObjectByMouseClick::GoToPosition() {
  Diff = goToPosition - transform().position();
  transform().SetPosition(goToPosition);
  for (SceneObject* o : MoveObjects)
    if (o) o->transform.SetPosition(o->transform.position() + Diff);
}

}  // namespace qh
