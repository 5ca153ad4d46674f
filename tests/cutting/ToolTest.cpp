/*
 * Pins down the tool's shape and its handling, kind by kind. The first tests generate each kind's
 * point lists and compare its outline, cutting edge, break lines, swept area and blade mesh with
 * fixed numbers. The later ones place the tool per orientation, sample its points into world or
 * profile space and switch kinds by name. They share the tool's transform and its last position:
 * the difference is the move that a sampling sweeps, so a test must read or cause a move before it
 * samples. Lists belong to the kind last generated, so UseTool or ChangeTool comes before any look
 * at them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CuttingFixture.h"
#include "cutting/ToolTypeSandpaper.h"
#include "engine/core/Log.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/core/Mathf.h"

using namespace qh;
using namespace qh::testing;

namespace {

// Compares per component, so a failure names the axis that is off.
void ExpectNear3(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The last three fields are expected list sizes, not coordinates.
struct KindCase {
  ToolTypeEnum kind;
  float width, edgeWidth;
  size_t points, edgePoints, breakLines;
};

}  // namespace

class ToolShapes : public CuttingFixture {};

// Thickness 0.05 and height 2 hold for every kind. Each outline starts at (0, 0) and ends at
// (width, 0), so it is an open line whose missing side lies on y = 0. Sandpaper alone has no break
// lines and no material break.
TEST_F(ToolShapes, DimensionsAndListSizesPerKind) {
  const KindCase cases[] = {{ToolTypeEnum::Left, 0.5f, 0.2f, 4, 4, 2},   {ToolTypeEnum::Right, 0.5f, 0.2f, 4, 4, 2},
                            {ToolTypeEnum::Narrow, 0.25f, 0.2f, 4, 4, 2}, {ToolTypeEnum::Double, 0.5f, 0.2f, 5, 6, 2},
                            {ToolTypeEnum::Round, 0.75f, 0.15f, 18, 16, 2}, {ToolTypeEnum::Sandpaper, 0.5f, 1, 4, 4, 0}};
  for (const KindCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    UseTool(c.kind);
    EXPECT_FLOAT_EQ(tool->width, c.width);
    EXPECT_FLOAT_EQ(tool->edgeWidth, c.edgeWidth);
    EXPECT_FLOAT_EQ(tool->thickness, 0.05f);
    EXPECT_FLOAT_EQ(tool->height, 2);
    EXPECT_EQ(tool->points.size(), c.points);
    EXPECT_EQ(tool->edgePoints.size(), c.edgePoints);
    EXPECT_EQ(tool->breakLines.size(), c.breakLines);
    EXPECT_EQ(tool->points.front(), Vec2(0, 0));
    EXPECT_EQ(tool->points.back(), Vec2(c.width, 0));
    EXPECT_EQ(tool->ToolType->ApplyMaterialCuttingBreak, c.kind != ToolTypeEnum::Sandpaper);
  }
}

TEST_F(ToolShapes, LeftChiselOutlineEdgeAndBreakLines) {
  UseTool(ToolTypeEnum::Left);
  ExpectPoints(tool->points, {{0, 0}, {0, 1.5f}, {0.5f, 2}, {0.5f, 0}}, 0);
  // The edge list starts at the lowered left corner, follows the cutting edge and ends at the
  // lowered right corner. Lowering is by edgeWidth 0.2: 1.5 - 0.2 = 1.3 on the left and 2 - 0.2 =
  // 1.8 on the right.
  ExpectPoints(tool->edgePoints, {{0, 1.3f}, {0, 1.5f}, {0.5f, 2}, {0.5f, 1.8f}});
  const ToolBreakLine& l = tool->breakLines[0];
  const ToolBreakLine& r = tool->breakLines[1];
  // The left line runs up the blade's side and stops where the edge strip begins, at 1.3. The
  // right line runs down from 1.8, so the two together keep the outline's direction.
  ExpectNear3(l.p1, {0, 0, 0});
  ExpectNear3(l.p2, {0, 1.3f, 0});
  EXPECT_TRUE(l.useOnMoveLeft && !l.useOnMoveRight && !l.useOnMoveTop && !l.useOnMoveDown);
  ExpectNear3(r.p1, {0.5f, 1.8f, 0});
  ExpectNear3(r.p2, {0.5f, 0, 0});
  EXPECT_TRUE(r.useOnMoveRight && !r.useOnMoveLeft && !r.useOnMoveTop && !r.useOnMoveDown);

  UseTool(ToolTypeEnum::Right);
  ExpectPoints(tool->points, {{0, 0}, {0, 2}, {0.5f, 1.5f}, {0.5f, 0}}, 0);
  UseTool(ToolTypeEnum::Double);
  ExpectPoints(tool->points, {{0, 0}, {0, 1.5f}, {0.25f, 2}, {0.5f, 1.5f}, {0.5f, 0}}, 0);
  // Here the lowered tip (0.25, 1.8) comes last, after the lowered right corner, so the six points
  // go once round the V-shaped strip.
  ExpectPoints(tool->edgePoints, {{0, 1.3f}, {0, 1.5f}, {0.25f, 2}, {0.5f, 1.5f}, {0.5f, 1.3f}, {0.25f, 1.8f}});
  ExpectNear3(tool->breakLines[1].p1, {0.5f, 1.3f, 0});
  UseTool(ToolTypeEnum::Sandpaper);
  // The paper's strip is 0.5 deep (2 - 0.5 = 1.5) although its edgeWidth is 1, so the chisels'
  // rule of lowering by edgeWidth does not carry over.
  ExpectPoints(tool->edgePoints, {{0, 1.5f}, {0, 2}, {0.5f, 2}, {0.5f, 1.5f}});
}

TEST_F(ToolShapes, RoundOutlineIsSymmetricWithAFlatTop) {
  UseTool(ToolTypeEnum::Round);
  const auto& p = tool->points;
  // Points i and 17 - i mirror each other about x = 0.375, so their x values add up to the width
  // 0.75. The flat top between points 8 and 9 fits this: 0.3 + 0.45 = 0.75.
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_NEAR(p[i].x + p[p.size() - 1 - i].x, 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(p[i].y, p[p.size() - 1 - i].y);
  }
  EXPECT_NEAR(p[1].y, 1.71423f, 1e-5f);
  EXPECT_EQ(p[1].x, 0);
  EXPECT_NEAR(p[8].x, 0.3f, 1e-6f);
  EXPECT_NEAR(p[9].x, 0.45f, 1e-6f);
  EXPECT_FLOAT_EQ(p[8].y, 2);
  // Edge point i belongs to outline point i + 1, because the two ends on y = 0 have no edge point.
  // The drop is this kind's edgeWidth of 0.15.
  for (size_t i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(tool->edgePoints[i].y, p[i + 1].y - 0.15f);
  ExpectNear3(tool->breakLines[0].p2, Vec3(tool->edgePoints.front()));
  ExpectNear3(tool->breakLines[1].p1, Vec3(tool->edgePoints.back()));
}

// Outlines are local to the tool's new place, so the old place is found by subtracting the move.
// The trailing side is taken from the old place and the leading side from the new one, and the
// highest corner appears in both. For Double moved by (0.1, 0), the tip at 0.25 gives 0.15 and
// 0.25, and the left side goes to -0.1. Narrow has a flat top and needs no extra point.
TEST_F(ToolShapes, SweptOutlines) {
  const Vec2 r{0.1f, 0.3f}, l{-0.1f, 0.3f};
  UseTool(ToolTypeEnum::Double);
  ExpectPoints(tool->GetPointsIncludeMove({0.1f, 0}), {{-0.1f, 0}, {-0.1f, 1.5f}, {0.15f, 2}, {0.25f, 2}, {0.5f, 1.5f}, {0.5f, 0}});
  ExpectPoints(tool->GetPointsIncludeMove(l), {{0, 0}, {0, 1.5f}, {0.25f, 2}, {0.35f, 1.7f}, {0.6f, 1.2f}, {0.6f, -0.3f}});
  UseTool(ToolTypeEnum::Left);
  const auto P = tool->points;
  ExpectPoints(tool->GetPointsIncludeMove(r), {P[0] - r, P[1] - r, P[2] - r, P[2], P[3]}, 0);
  ExpectPoints(tool->GetPointsIncludeMove(l), {P[0], P[1], P[2], P[2] - l, P[3] - l}, 0);
  UseTool(ToolTypeEnum::Right);
  const auto R = tool->points;
  ExpectPoints(tool->GetPointsIncludeMove(r), {R[0] - r, R[1] - r, R[1], R[2], R[3]}, 0);
  ExpectPoints(tool->GetPointsIncludeMove(l), {R[0], R[1], R[1] - l, R[2] - l, R[3] - l}, 0);
  UseTool(ToolTypeEnum::Narrow);
  const auto N = tool->points;
  ExpectPoints(tool->GetPointsIncludeMove(r), {N[0] - r, N[1] - r, N[2], N[3]}, 0);
  ExpectPoints(tool->GetPointsIncludeMove(l), {N[0], N[1], N[2] - l, N[3] - l}, 0);
  // No sideways motion, or a kind without a swept area: the outline itself.
  for (ToolTypeEnum k : {ToolTypeEnum::Left, ToolTypeEnum::Right, ToolTypeEnum::Narrow, ToolTypeEnum::Double,
                         ToolTypeEnum::Round, ToolTypeEnum::Sandpaper}) {
    UseTool(k);
    // Only the sideways part selects a sweep; a move of (0, 0.7) returns the plain outline.
    EXPECT_EQ(tool->GetPointsIncludeMove({0, 0.7f}), tool->points);
    if (k == ToolTypeEnum::Round || k == ToolTypeEnum::Sandpaper) {
      EXPECT_EQ(tool->GetPointsIncludeMove(r), tool->points);
    }
  }
}

// The length of trianglesPerSubMesh is also the expected number of sub-meshes, and a 0 demands one
// that exists but is empty. Sandpaper still gets a mesh object, just without vertices.
TEST_F(ToolShapes, BladeMeshes) {
  struct MeshCase {
    ToolTypeEnum kind;
    size_t vertices;
    std::vector<size_t> trianglesPerSubMesh;
  };
  const MeshCase cases[] = {{ToolTypeEnum::Left, 10, {4, 8, 0}},
                            {ToolTypeEnum::Right, 10, {4, 8, 0}},
                            {ToolTypeEnum::Narrow, 10, {4, 8, 0}},
                            {ToolTypeEnum::Double, 12, {6, 7}},
                            {ToolTypeEnum::Round, 108, {0, 4 + 18 * 8, 0}},
                            {ToolTypeEnum::Sandpaper, 0, {0}}};
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    UseTool(c.kind);
    auto mesh = tool->GenerateEdgeMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertices.size(), c.vertices);
    ASSERT_EQ(static_cast<size_t>(mesh->subMeshCount()), c.trianglesPerSubMesh.size());
    for (size_t s = 0; s < c.trianglesPerSubMesh.size(); ++s) {
      const auto& tris = mesh->GetTriangles(static_cast<int>(s));
      // Triangle lists hold three vertex indices per triangle.
      EXPECT_EQ(tris.size(), 3 * c.trianglesPerSubMesh[s]) << "sub-mesh " << s;
      for (int i : tris) EXPECT_LT(static_cast<size_t>(i), c.vertices);
    }
    if (c.vertices) {
      EXPECT_EQ(mesh->normals.size(), c.vertices);
    }
  }
  // Chisel: vertex 4 is E0 behind the blade; Round: the side step of 0.05 and a 0.2 deep ring.
  UseTool(ToolTypeEnum::Left);
  ExpectNear3(tool->GenerateEdgeMesh()->vertices[4], {0, 1.3f, -0.05f});
  UseTool(ToolTypeEnum::Round);
  auto round = tool->GenerateEdgeMesh();
  EXPECT_NEAR(round->vertices[2].x, 0.05f, 1e-6f);
  EXPECT_NEAR(round->vertices[3].x, 0.05f, 1e-6f);
  ExpectNear3(round->vertices[17], round->vertices[4]);
  float deepest = 0;
  for (int i = 28; i < 38; ++i) deepest = std::max(deepest, round->vertices[static_cast<size_t>(i)].z);
  // No ring vertex reaches the full depth of 0.2: the deepest one sits 10 degrees off, at 0.2 *
  // cos(10°) = 0.197.
  EXPECT_NEAR(deepest, 0.2f * std::cos(Mathf::PI / 18), 1e-4f);
}

class ToolPlacement : public CuttingFixture {
 protected:
  // The base SetUp must run first, since it creates the scene and the tool used here. UseTool
  // generates points but leaves the filter without a mesh, which the test of unknown names relies
  // on.
  void SetUp() override {
    CuttingFixture::SetUp();
    cross = scene->CreateObject("MoveCross");
    tool->MoveCross = cross;
    paper = scene->CreateObject("GrainPaper", &tool->transform());
    filter = tool->sceneObject()->AddComponent<MeshFilter>();
    UseTool(ToolTypeEnum::Right);
  }
  SceneObject* cross = nullptr;
  SceneObject* paper = nullptr;
  MeshFilter* filter = nullptr;
};

TEST_F(ToolPlacement, PlacesItselfPerOrientation) {
  tool->ChangeOrientation(CuttingOrientation::Front);
  ExpectNear3(tool->transform().localPosition(), {-0.25f, -7.3f, 0});
  ExpectNear3(cross->transform.localPosition(), {0, -3.2f, -0.3f});
  ExpectNear3(cross->transform.localScale(), {0.5f, 0.5f, 0.5f});
  ExpectNear3(toolParent->transform.localEulerAngles(), {0, 0, 0});
  // Placing the tool must leave no move behind, or the next sampling would sweep the whole jump.
  EXPECT_EQ(tool->lastPosition, tool->transform().position());

  tool->ChangeOrientation(CuttingOrientation::Right);
  // Under a parent turned by 90 degrees, local (x, y) becomes (-y, x). Local (-1, -7.86) is
  // therefore an offset of (7.86, -1) from the parent, to the right of the piece.
  ExpectNear3(tool->transform().localPosition(), {-1, -7.86f, 0});
  ExpectNear3(cross->transform.localScale(), {0.3f, 0.3f, 0.3f});
  ExpectNear3(toolParent->transform.localEulerAngles(), {0, 0, 90});
  EXPECT_EQ(tool->lastPosition, tool->transform().position());

  tool->ChangeOrientation(CuttingOrientation::Left);
  ExpectNear3(tool->transform().localPosition(), {-1, -8, 0});
  EXPECT_EQ(tool->ToolOrientation, CuttingOrientation::Left);

  // A non-zero duration leaves everything as it is.
  tool->ChangeToolPosition({3, 3, 0}, 0.5f);
  ExpectNear3(tool->transform().localPosition(), {-1, -8, 0});
}

// Sampling with the move included also stores the current position as the last one. GetMoveVector
// therefore has to be read before the sampling; afterwards it is zero until the tool moves again.
TEST_F(ToolPlacement, SamplingConsumesTheMove) {
  tool->ChangeOrientation(CuttingOrientation::Front);
  const auto still = tool->GetToolPoints(false, true);
  MoveTool({0.1f, 0});
  EXPECT_NEAR(tool->GetMoveVector().x, 0.1f, 1e-6f);
  const auto swept = tool->GetToolPoints(false, true);
  EXPECT_EQ(swept.size(), 5u);  // the Right chisel moving right gains a point
  EXPECT_EQ(tool->GetToolPoints(false, true).size(), still.size());  // same frame: no move left
  EXPECT_EQ(tool->GetMoveVector(), Vec3(0, 0, 0));

  // World points go through the transform; profile points are relative to the profile object.
  const auto world = tool->GetToolPoints(true, false);
  ExpectNear3(world[1], tool->transform().TransformPoint(Vec3(tool->points[1])));
  // With the profile at the origin, world and profile coordinates would agree and a forgotten
  // offset would go unnoticed.
  profile->transform().SetPosition({1, 2, 0});
  const Vec2 q = tool->GetToolPointToProfile(Vec3(tool->points[1]), *profile);
  EXPECT_NEAR(q.x, world[1].x - 1, 1e-5f);
  EXPECT_NEAR(q.y, world[1].y - 2, 1e-5f);
}

TEST_F(ToolPlacement, SideViewsTurnTheOutline) {
  tool->ChangeOrientation(CuttingOrientation::Right);
  // The cutting end points along -x in a side view.
  const Vec2 base = tool->GetToolPointToProfile({0, 0, 0}, *profile);
  // Subtracting the mapped origin cancels the tool's position and leaves only the direction.
  const Vec2 tip = tool->GetToolPointToProfile({0, 1, 0}, *profile);
  EXPECT_NEAR(tip.x - base.x, -1, 1e-5f);
  EXPECT_NEAR(tip.y - base.y, 0, 1e-5f);
}

namespace {
// Records the move after GetToolPoints has turned it into tool directions, then passes it on so
// that sampling works as usual.
class MoveSpyTool : public Tool {
 public:
  std::vector<Vec2> moves;
  std::vector<Vec2> GetPointsIncludeMove(Vec2 move) override {
    moves.push_back(move);
    return Tool::GetPointsIncludeMove(move);
  }
};
}  // namespace

class ToolMoves : public CuttingFixtureT<MoveSpyTool> {};

// Each sampling sees only the step since the one before: world (1, 0), then (0, 1), then nothing.
// In a side view a world move (x, y) becomes (y, -x) for the tool, so (1, 0) turns into (0, -1), a
// retreat from the cut, and (0, 1) into (1, 0).
TEST_F(ToolMoves, SideViewsTurnTheMoveIntoToolDirections) {
  UseTool(ToolTypeEnum::Right);
  for (CuttingOrientation o : {CuttingOrientation::Left, CuttingOrientation::Right, CuttingOrientation::Front}) {
    tool->ChangeOrientation(o);
    // Drops anything recorded earlier, so the three samplings below are the only entries.
    tool->moves.clear();
    const Vec3 start = tool->transform().position();
    tool->transform().SetPosition(start + Vec3{1, 0, 0});
    tool->GetToolPoints(false, true);
    tool->transform().SetPosition(start + Vec3{1, 1, 0});
    tool->GetToolPoints(false, true);
    tool->GetToolPoints(false, true);
    ASSERT_EQ(tool->moves.size(), 3u);
    const bool side = o != CuttingOrientation::Front;
    EXPECT_NEAR(tool->moves[0].x, side ? 0 : 1, 1e-5f);
    EXPECT_NEAR(tool->moves[0].y, side ? -1 : 0, 1e-5f);
    EXPECT_NEAR(tool->moves[1].x, side ? 1 : 0, 1e-5f);
    EXPECT_NEAR(tool->moves[1].y, side ? 0 : 1, 1e-5f);
    EXPECT_EQ(tool->moves[2], Vec2(0, 0));  // the same frame again: nothing left to sweep
  }
}

// The front view hands out the tool's own list, while a side view gives a separate one with turned
// flags and the same local points. World (0, -1) is tool-local (-1, 0) there, so the line for left
// moves answers to down and the one for right moves to top.
TEST_F(ToolPlacement, BreakLinesPerOrientation) {
  tool->ChangeOrientation(CuttingOrientation::Front);
  EXPECT_EQ(&tool->GetBreakLinesWithOrientation(), &tool->breakLines);
  tool->ChangeOrientation(CuttingOrientation::Left);
  const auto& lines = tool->GetBreakLinesWithOrientation();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(&lines, &tool->breakLines);
  EXPECT_TRUE(lines[0].useOnMoveDown && !lines[0].useOnMoveLeft && !lines[0].useOnMoveRight && !lines[0].useOnMoveTop);
  EXPECT_TRUE(lines[1].useOnMoveTop && !lines[1].useOnMoveDown);
  EXPECT_EQ(lines[0].p1, tool->breakLines[0].p1);
  for (const auto& l : lines) EXPECT_FALSE(l.IsUsed({0, 0}));
  EXPECT_TRUE(lines[0].IsUsed({0, -1}));
  EXPECT_FALSE(lines[0].IsUsed({-1, 0}));
}

TEST_F(ToolPlacement, ChangeToolSwitchesKindMeshAndPaper) {
  tool->ChangeOrientation(CuttingOrientation::Front);
  // Moves the tool away first, so that the return to its start place can be seen.
  MoveTool({2, 2});
  ASSERT_TRUE(tool->ChangeTool("Sandpaper"));
  EXPECT_EQ(tool->ToolTypeSelect, ToolTypeEnum::Sandpaper);
  // The kind object itself must be replaced, not just the enum value.
  EXPECT_TRUE(dynamic_cast<ToolTypeSandpaper*>(tool->ToolType.get()));
  EXPECT_TRUE(paper->activeSelf());
  ExpectNear3(tool->transform().localPosition(), {-0.25f, -7.3f, 0});  // back to its start place
  ASSERT_TRUE(filter->mesh);
  EXPECT_TRUE(filter->mesh->vertices.empty());

  ASSERT_TRUE(tool->ChangeTool("Round"));
  EXPECT_FALSE(paper->activeSelf());
  EXPECT_EQ(tool->points.size(), 18u);
  EXPECT_EQ(filter->mesh->vertices.size(), 108u);
}

// Names must match exactly: case, a trailing space and an empty name all count as unknown. The
// move beforehand would expose a failed change that still resets the position.
TEST_F(ToolPlacement, UnknownToolNameFailsAndChangesNothing) {
  tool->ChangeOrientation(CuttingOrientation::Front);
  MoveTool({2, 2});
  const Vec3 pos = tool->transform().localPosition();
  const auto points = tool->points;
  // This copy keeps the old kind object alive, so the later pointer comparison cannot be fooled by
  // a new object at the same address.
  const auto kind = tool->ToolType;
  Log::Capture log;
  for (const char* name : {"Chisel", "round", "", "Narrow "}) {
    EXPECT_FALSE(tool->ChangeTool(name)) << name;
  }
  EXPECT_TRUE(log.Contains("unknown tool name"));
  EXPECT_EQ(tool->ToolTypeSelect, ToolTypeEnum::Right);
  EXPECT_EQ(tool->ToolType, kind);
  EXPECT_EQ(tool->points, points);
  EXPECT_EQ(tool->transform().localPosition(), pos);
  EXPECT_FALSE(filter->mesh);
}

TEST(ToolTypeNames, EveryKindReadsBackFromItsName) {
  for (int32_t k = 0; k <= 5; ++k) {
    const auto kind = static_cast<ToolTypeEnum>(k);
    // Starts from a different kind than the expected one, so a parse that reports success without
    // writing its result fails.
    ToolTypeEnum back = kind == ToolTypeEnum::Narrow ? ToolTypeEnum::Right : ToolTypeEnum::Narrow;
    EXPECT_TRUE(Tool::ParseToolTypeName(Tool::ToolTypeName(kind), back)) << k;
    EXPECT_EQ(back, kind);
  }
  EXPECT_STREQ(Tool::ToolTypeName(ToolTypeEnum::Sandpaper), "Sandpaper");
  // A value past the last kind gives a printable placeholder.
  EXPECT_STREQ(Tool::ToolTypeName(static_cast<ToolTypeEnum>(6)), "?");
}
