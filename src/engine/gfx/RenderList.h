#pragma once
// What a camera sees, gathered the same way by every backend: the cameras of the loaded
// scenes by depth, and the mesh renderers on the layers of a camera's culling mask.
#include <vector>

#include "engine/core/Mat4.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace qh {

class Camera;
class Engine;
class MeshRenderer;

// The cameras to draw this frame: on active objects, enabled or with a one-off render
// requested (Camera::Render), by ascending depth (equal depths keep scene order).
std::vector<Camera*> CamerasByDepth(const Engine& engine);
// After a frame's draw of the camera: one requested render has been served.
void RenderRequestServed(Camera& camera);

struct DrawItem {
  MeshRenderer* renderer = nullptr;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Mesh> shadowMesh;  // drawn in the shadow pass in place of `mesh`, when set
  MaterialPtr material;
  Mat4 localToWorld;
  float distance = 0;  // from the camera, along its view direction
  bool transparent = false;  // blended (see-through and sprite shaders); everything else is opaque
};

// Mesh renderers and particle emitters on the camera's layers: opaque items first (front to
// back), then see-through ones and sprites (back to front).
std::vector<DrawItem> CollectDrawItems(const Engine& engine, const Camera& camera);

inline bool IsTransparentShader(ShaderKind k) { return k == ShaderKind::Transparent || k == ShaderKind::Sprite; }

}  // namespace qh
