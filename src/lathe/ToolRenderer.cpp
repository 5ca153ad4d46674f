/*
 * Builds the blade mesh once at start, adding a mesh filter if the object lacks one.
 */
#include "lathe/ToolRenderer.h"

#include "cutting/Tool.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/SceneObject.h"

namespace qh {

void ToolRenderer::Start() {
  meshFilter = GetComponent<MeshFilter>();
  meshRenderer = GetComponent<MeshRenderer>();
  if (!meshFilter) meshFilter = sceneObject()->AddComponent<MeshFilter>();
  // This empty mesh remains when no tool is set or no edge mesh comes back.
  meshFilter->mesh = std::make_shared<Mesh>();
  if (!Tool) return;
  if (Tool->points.empty()) Tool->GenerateToolPoints();
  if (auto m = Tool->GenerateEdgeMesh()) meshFilter->mesh = m;
}

}  // namespace qh
