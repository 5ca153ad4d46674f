#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/models/LatheModels.h"
#include "content/models/WorkshopModels.h"

using namespace qh;
using namespace qh::models;

// The room stands behind the lathe (whose parts reach 2.6 either side of the axis) and above
// the floor, every mesh finite and textured.
TEST(WorkshopModels, RoomStaysBehindTheLatheAndAboveTheFloor) {
  ToolMeshes tools = HangingToolMeshes();
  const std::vector<MeshPtr> meshes{BackWallMesh(), SkirtingMesh(), ToolBoardMesh(), tools.steel, tools.wood,
                                    tools.brass,    tools.saw,      WorkshopBenchMesh(), BenchBlanksMesh()};
  for (const MeshPtr& m : meshes) {
    SCOPED_TRACE(m->name());
    ASSERT_FALSE(m->vertices.empty());
    EXPECT_EQ(m->uv.size(), m->vertices.size());
    EXPECT_EQ(m->normals.size(), m->vertices.size());
    for (int i : m->triangles()) ASSERT_TRUE(i >= 0 && static_cast<size_t>(i) < m->vertices.size());
    for (Vec3 p : m->vertices) {
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      EXPECT_GT(p.y, 2.7f);
      EXPECT_LE(p.z, WorkshopLayout::kFloorZ + 1e-4f);
    }
  }
}
