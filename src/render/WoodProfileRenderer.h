#pragma once
// Shows the piece as a mesh of revolution of its profile and keeps it in step with cuts.
#include <memory>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/gfx/Mesh.h"
#include "engine/scene/Component.h"

namespace qh {

class WoodProfile;
class MeshFilter;
class MeshRenderer;

class WoodProfileRenderer : public Component {
 public:
  WoodProfile* profile = nullptr;
  int vertPerCircle = 10;
  bool HighSpeed = false;
  bool Painting = false;
  bool Ready = false;
  MeshFilter* meshFilter = nullptr;
  MeshRenderer* meshRenderer = nullptr;
  float profilePointsControl = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  virtual void RefreshMesh();
  virtual void GenerateFromProfile(std::vector<Vec3>& vertices, std::vector<int>& triangles,
                                   std::vector<Vec2>& uv);

  float GetProfileControl() const;
  void ChangeHightSpeed(bool highSpeed);
  void RefreshMaterial();

  // Number of full rebuilds so far (diagnostics and tests).
  long rebuildCount() const { return rebuildCount_; }

 private:
  long rebuildCount_ = 0;
  int materialListener_ = 0;
};

}  // namespace qh
