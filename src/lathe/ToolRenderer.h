#pragma once
// Gives the tool's visible object its blade mesh, built once from the tool's outline.
#include "engine/scene/Component.h"

namespace qh {

class MeshFilter;
class MeshRenderer;
class Tool;

class ToolRenderer : public Component {
 public:
  qh::Tool* Tool = nullptr;  // scene setting
  MeshFilter* meshFilter = nullptr;
  MeshRenderer* meshRenderer = nullptr;

  void Start() override;
};

}  // namespace qh
