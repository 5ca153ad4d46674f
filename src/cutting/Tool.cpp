/*
 * Holds a cutting tool's shape, placement and motion, and leaves the geometry of each kind to a
 * strategy object. GenerateToolPoints creates the strategy for ToolTypeSelect and binds it, which
 * fills the outline, edge band and break lines; the blade mesh and the swept outline are then
 * derived from those lists. ToolOrientation decides how world motion and break line flags are
 * matched to the tool-local outline. The shared lastPosition marks where motion is measured from:
 * Start and placement reset it and GetToolPoints advances it, so the order of sampling matters.
 */
#include "cutting/Tool.h"

#include <algorithm>

#include "cutting/ToolCuttingComponent.h"
#include "cutting/ToolTypeDouble.h"
#include "cutting/ToolTypeLeft.h"
#include "cutting/ToolTypeNarrow.h"
#include "cutting/ToolTypeRight.h"
#include "cutting/ToolTypeRound.h"
#include "cutting/ToolTypeSandpaper.h"
#include "engine/core/Log.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"

namespace qh {

Tool::Tool() = default;
Tool::~Tool() = default;

void Tool::Start() {
  // Taken before the first sampling, so that the distance from the world origin does not count as
  // motion.
  lastPosition = transform().position();
  if (points.empty()) GenerateToolPoints();
}

void Tool::SetToolType() {
  // A new strategy has a null Tool until SetTool binds it, which GenerateToolPoints does straight
  // afterwards.
  switch (ToolTypeSelect) {
    case ToolTypeEnum::Narrow: ToolType = std::make_shared<ToolTypeNarrow>(); break;
    case ToolTypeEnum::Right: ToolType = std::make_shared<ToolTypeRight>(); break;
    case ToolTypeEnum::Left: ToolType = std::make_shared<ToolTypeLeft>(); break;
    case ToolTypeEnum::Round: ToolType = std::make_shared<ToolTypeRound>(); break;
    case ToolTypeEnum::Sandpaper: ToolType = std::make_shared<ToolTypeSandpaper>(); break;
    case ToolTypeEnum::Double: ToolType = std::make_shared<ToolTypeDouble>(); break;
    default: break;
  }
}

void Tool::GenerateToolPoints() {
  SetToolType();
  if (ToolType) ToolType->SetTool(this);
}

std::shared_ptr<Mesh> Tool::GenerateEdgeMesh() {
  // The strategies index the outline they built; without one there is no blade to draw.
  if (!ToolType || points.empty()) return std::make_shared<Mesh>();
  return ToolType->GenerateEdgeMesh();
}

std::vector<Vec2> Tool::GetPointsIncludeMove(Vec2 move) {
  if (!ToolType || points.empty()) return points;
  return ToolType->GetPointsIncludeMove(move);
}

std::vector<Vec3> Tool::GetToolPoints(bool world, bool includeMove) {
  const Vec3 current = transform().position();
  Vec3 move = current - lastPosition;
  // Advanced even when includeMove is false, so such a call uses up the motion too; GetMoveVector
  // has to be read before it.
  lastPosition = current;
  std::vector<Vec2> outline;
  if (includeMove) {
    // The side views turn the tool's parent by 90 degrees about z.
    if (ToolOrientation != CuttingOrientation::Front) move = {move.y, -move.x, move.z};
    outline = GetPointsIncludeMove({move.x, move.y});
  } else {
    outline = points;
  }
  std::vector<Vec3> result;
  result.reserve(outline.size());
  for (Vec2 p : outline) result.push_back(world ? transform().TransformPoint(Vec3(p)) : Vec3(p));
  return result;
}

Vec3 Tool::GetMoveVector() const { return transform().position() - lastPosition; }

const std::vector<ToolBreakLine>& Tool::GetBreakLinesWithOrientation() {
  if (ToolOrientation == CuttingOrientation::Front) return breakLines;
  orientedBreakLines_.clear();
  for (const ToolBreakLine& l : breakLines) {
    ToolBreakLine t;
    t.p1 = l.p1;
    t.p2 = l.p2;
    // With the parent turned by 90 degrees, local -x points along world -y, so a flank that stops
    // a move left now stops a move down. Only the flags turn; the end points stay tool-local.
    t.useOnMoveDown = l.useOnMoveLeft;
    t.useOnMoveTop = l.useOnMoveRight;
    t.useOnMoveLeft = l.useOnMoveTop;
    t.useOnMoveRight = l.useOnMoveDown;
    orientedBreakLines_.push_back(t);
  }
  return orientedBreakLines_;
}

void Tool::ChangeOrientation(CuttingOrientation orientation) {
  ToolOrientation = orientation;
  float parentZ = 0;
  float crossScale = 0;
  switch (orientation) {
    case CuttingOrientation::Left:
    case CuttingOrientation::Right: parentZ = 90; crossScale = 0.3f; break;
    case CuttingOrientation::Front: parentZ = 0; crossScale = 0.5f; break;
    default: return;
  }
  if (Transform* parent = transform().parent()) parent->SetLocalEulerAngles({0, 0, parentZ});
  if (MoveCross) MoveCross->transform.SetLocalScale({crossScale, crossScale, crossScale});

  // Without a workpiece there is nothing to place the tool against; it stays where it is.
  const WoodProfile* profile = ToolCuttingComponent ? ToolCuttingComponent->Profile : nullptr;
  if (!profile || !profile->Points || profile->Points->empty()) return;
  const auto& pts = *profile->Points;
  // Seeding from the first point keeps the extents right for coordinates of either sign, and
  // relies on the empty check above.
  float minX = pts.front()->position.x, maxX = minX, minY = pts.front()->position.y;
  for (const auto& p : pts) {
    minX = std::min(minX, p->position.x);
    maxX = std::max(maxX, p->position.x);
    minY = std::min(minY, p->position.y);
  }
  ChangeToolPosition(StartPlace(orientation, minX, maxX, minY), 0);
}

Vec3 Tool::StartPlace(CuttingOrientation orientation, float minX, float maxX, float minY) {
  switch (orientation) {
    case CuttingOrientation::Left: return {-1, minX - 8, 0};
    // With minY = -1 this gives (-0.25, -6.3, 0); the x centres an outline 0.5 wide on the
    // parent's y axis.
    case CuttingOrientation::Front: return {-0.25f, minY - 5.3f, 0};
    default: return {-1, -2.86f - maxX, 0};
  }
}

void Tool::ChangeToolPosition(Vec3 newPos, float duration) {
  if (duration != 0) return;
  if (MoveCross) MoveCross->transform.SetLocalPosition({newPos.x + 0.25f, newPos.y + 4.1f, -0.3f});
  transform().SetLocalPosition(newPos);
  // Read again after the jump so that placement is not taken for motion; otherwise the next swept
  // outline would stretch back to the old place.
  lastPosition = transform().position();
}

namespace {

const struct {
  const char* name;
  qh::ToolTypeEnum value;
} kToolTypeNames[] = {{"Narrow", ToolTypeEnum::Narrow}, {"Right", ToolTypeEnum::Right},
                      {"Left", ToolTypeEnum::Left},     {"Round", ToolTypeEnum::Round},
                      {"Sandpaper", ToolTypeEnum::Sandpaper}, {"Double", ToolTypeEnum::Double}};

}  // namespace

bool Tool::ParseToolTypeName(const std::string& name, qh::ToolTypeEnum& out) {
  for (const auto& n : kToolTypeNames)
    if (name == n.name) {
      out = n.value;
      return true;
    }
  return false;
}

const char* Tool::ToolTypeName(qh::ToolTypeEnum kind) {
  for (const auto& n : kToolTypeNames)
    if (n.value == kind) return n.name;
  return "?";
}

bool Tool::ChangeTool(const std::string& ToolName) {
  qh::ToolTypeEnum kind;
  // kind is written only on success, so it must not be read before this test has passed.
  if (!ParseToolTypeName(ToolName, kind)) {
    Log::Write("ChangeTool: unknown tool name \"" + ToolName + "\"; the tool is unchanged");
    return false;
  }
  ToolTypeSelect = kind;
  ChangeOrientation(ToolOrientation);
  // Has to come before the mesh, which is built from the outline and edge band filled here.
  GenerateToolPoints();
  std::shared_ptr<Mesh> mesh = GenerateEdgeMesh();
  if (auto* filter = GetComponent<MeshFilter>()) filter->mesh = mesh;
  // The sandpaper strategy returns an empty blade mesh, so this child is shown for that kind and
  // hidden for the others.
  if (Transform* paper = transform().Find("GrainPaper"))
    paper->sceneObject()->SetActive(kind == ToolTypeEnum::Sandpaper);
  return true;
}

std::vector<Vec2> Tool::GetToolPointsToProfile(const std::vector<Vec3>& toolPoints, const WoodProfile& profile) const {
  std::vector<Vec2> result;
  GetToolPointsToProfile(toolPoints, profile, result);
  return result;
}

void Tool::GetToolPointsToProfile(const std::vector<Vec3>& toolPoints, const WoodProfile& profile,
                                  std::vector<Vec2>& out) const {
  // Only the workpiece's world position is subtracted; its rotation and scale are not undone.
  const Vec3 origin = profile.transform().TransformPoint({0, 0, 0});
  const Mat4 m = transform().localToWorldMatrix();
  out.resize(toolPoints.size());
  // MultiplyPoint3x4 without the z it would work out and drop, term for term as it adds them.
  for (size_t i = 0; i < toolPoints.size(); ++i) {
    const Vec3 p = toolPoints[i];
    // The matrix is stored by columns, so m[12] and m[13] are the translation. Fetching it once
    // before the loop saves repeating that for each point.
    const float x = m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12];
    const float y = m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13];
    out[i] = {x - origin.x, y - origin.y};
  }
}

Vec2 Tool::GetToolPointToProfile(Vec3 toolPoint, const WoodProfile& profile) const {
  const Vec3 origin = profile.transform().TransformPoint({0, 0, 0});
  const Vec3 w = transform().TransformPoint(toolPoint);
  return {w.x - origin.x, w.y - origin.y};
}

}  // namespace qh
