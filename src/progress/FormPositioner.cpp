/*
 * Each update derives this object's position from the camera: in the front view only y follows it,
 * otherwise only x; without a camera or tool nothing moves.
 */
#include "progress/FormPositioner.h"

#include "cutting/Tool.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/SceneObject.h"

namespace qh {

void FormPositioner::Update() {
  if (!Camera || !Tool) return;
  Vec3 c = Camera->transform().position();
  if (Tool->ToolOrientation == CuttingOrientation::Front) {
    transform().SetPosition({-2.07f, (c.y + 0.61f) * 0.267f - 0.15f, -5});
    transform().SetLocalScale({0.267f, 0.255f, 1});
  } else {
    transform().SetPosition({(c.x - 1.846f) * 0.4f - 0.78f, -0.45f, -5});
    transform().SetLocalScale({0.209f, 0.2f, 1});
  }
}

}  // namespace qh
