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

// Enabled cameras on active objects, by ascending depth (equal depths keep scene order).
std::vector<Camera*> CamerasByDepth(const Engine& engine);

struct DrawItem {
  MeshRenderer* renderer = nullptr;
  std::shared_ptr<Mesh> mesh;
  MaterialPtr material;
  Mat4 localToWorld;
  float distance = 0;  // from the camera, along its view direction
  bool transparent = false;
};

// Opaque items first (front to back), then see-through ones and sprites (back to front).
std::vector<DrawItem> CollectDrawItems(const Engine& engine, const Camera& camera);

inline bool IsTransparentShader(ShaderKind k) { return k == ShaderKind::Transparent || k == ShaderKind::Sprite; }

}  // namespace qh
