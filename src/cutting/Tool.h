#pragma once
// The cutting tool: a chisel of one of five shapes, or sandpaper. Its outline is tool-local
// ((0,0) = left bottom of the shank, +y = cutting end); the object's transform carries
// position and orientation.
#include <memory>
#include <string>
#include <vector>

#include "cutting/ToolBreakLine.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Mesh.h"
#include "engine/scene/Component.h"
#include "profile/SharedTypes.h"

namespace qh {

class SceneObject;
class ToolCuttingComponent;
class ToolType;
class WoodProfile;

class Tool : public Component {
 public:
  Tool();
  ~Tool() override;

  qh::ToolTypeEnum ToolTypeSelect = qh::ToolTypeEnum::Right;
  float width = 0.5f;
  float height = 2.0f;
  float edgeWidth = 0.2f;
  float thickness = 0.05f;
  float drag = 0.5f;
  float breakDrag = 0.7f;
  qh::ToolCuttingComponent* ToolCuttingComponent = nullptr;  // scene link
  std::vector<Vec2> points;      // outline, tool-local
  std::vector<Vec2> edgePoints;  // inner line of the sharpened band, tool-local
  std::vector<ToolBreakLine> breakLines;
  Vec3 lastPosition{};           // world position at the last sampling
  std::shared_ptr<qh::ToolType> ToolType;
  SceneObject* MoveCross = nullptr;  // scene link
  CuttingOrientation ToolOrientation = CuttingOrientation::Front;

  void Start() override;

  // Overridable, in this order.
  virtual void GenerateToolPoints();
  virtual std::shared_ptr<Mesh> GenerateEdgeMesh();
  virtual std::vector<Vec2> GetPointsIncludeMove(Vec2 move);
  // Consumes the motion since the previous call (lastPosition becomes the current position).
  virtual std::vector<Vec3> GetToolPoints(bool world, bool includeMove);

  // A new strategy of kind ToolTypeSelect; an unknown value keeps the current one.
  void SetToolType();
  Vec3 GetMoveVector() const;
  // Front: breakLines itself. Left/Right: a list rebuilt on each call (valid until the next
  // call) with the flags turned into world directions.
  const std::vector<ToolBreakLine>& GetBreakLinesWithOrientation();
  void ChangeOrientation(CuttingOrientation orientation);
  // Where ChangeOrientation places the tool in its parent for a piece spanning minX .. maxX
  // whose lowest point is minY.
  static Vec3 StartPlace(CuttingOrientation orientation, float minX, float maxX, float minY);
  // Only duration 0 does anything.
  void ChangeToolPosition(Vec3 newPos, float duration);
  // Tool buttons. An unknown name writes a log line, changes nothing and returns false.
  bool ChangeTool(const std::string& ToolName);

  std::vector<Vec2> GetToolPointsToProfile(const std::vector<Vec3>& toolPoints, const WoodProfile& profile) const;
  // The same into out (its room reused).
  void GetToolPointsToProfile(const std::vector<Vec3>& toolPoints, const WoodProfile& profile,
                              std::vector<Vec2>& out) const;
  Vec2 GetToolPointToProfile(Vec3 toolPoint, const WoodProfile& profile) const;

  // Enumerator name ("Narrow", "Right", ...) to kind; false for any other text.
  static bool ParseToolTypeName(const std::string& name, qh::ToolTypeEnum& out);
  // The name ChangeTool takes for a kind; "?" for a value outside the enum.
  static const char* ToolTypeName(qh::ToolTypeEnum kind);

 private:
  std::vector<ToolBreakLine> orientedBreakLines_;
};

}  // namespace qh
