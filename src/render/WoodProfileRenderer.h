#pragma once
// Shows the piece as a mesh of revolution of its profile and keeps it in step with cuts.
#include <memory>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/gfx/Mesh.h"
#include "engine/scene/Component.h"
#include "render/TurnedSurface.h"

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

 protected:
  // The mesh's normals for vertices laid out ring by ring as GenerateFromProfile lays them
  // (any shift along the axis allowed): each ring's first normal is summed from its six
  // triangles as the engine's recalculation sums it, and the rest are that normal turned
  // with the ring, which is what the recalculation gives up to rounding. Other layouts, and
  // rings of fewer than three vertices, are recalculated.
  void SetRingNormals(Mesh& mesh) const;
  // Whether the orientation list holds the points the mesh was last built from; RefreshMesh
  // remembers them.
  bool BuiltFromProfile() const;
  void RememberBuiltPoints();

  // The ring's angles and their sines and cosines, made once for each vertex count.
  RingTable ring_;

 private:
  long rebuildCount_ = 0;
  int materialListener_ = 0;
  // The profile's orientation at the last rebuild of Start or Update: a change of view
  // mirrors the points without changing their y-sum, and must rebuild all the same.
  int builtOrientation_ = -1;
  // Arrays handed to and from the mesh on each rebuild, so that their memory is reused.
  std::vector<Vec3> scratchVertices_;
  std::vector<int> scratchTriangles_;
  std::vector<Vec2> scratchUv_;
  std::vector<Vec2> ringPoints_;
  std::vector<Vec2> builtPoints_;
};

}  // namespace qh
