/*
 * Checks that the renderer builds its mesh from the linked tool's outline and then keeps it, and
 * that without a tool it still ends up with a mesh, though an empty one. Each test loads a small
 * scene and runs a frame before it looks at meshFilter.
 */
#include "lathe/ToolRenderer.h"

#include <gtest/gtest.h>

#include "cutting/Tool.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace qh;

namespace {

TEST(ToolRenderer, BuildsTheBladeOnceFromTheToolOutline) {
  Engine engine;
  Tool* tool = nullptr;
  ToolRenderer* tr = nullptr;
  engine.scenes.Register("S", [&](Scene& s) {
    SceneObject* o = s.CreateObject("Tool");
    tr = o->AddComponent<ToolRenderer>();  // starts before the tool: it must build the outline itself
    tool = o->AddComponent<Tool>();
    tool->ToolTypeSelect = ToolTypeEnum::Narrow;
    tr->Tool = tool;
  });
  engine.scenes.LoadScene("S");
  engine.scenes.ApplyPending();
  engine.Frame(0.02f);
  ASSERT_NE(tr->meshFilter, nullptr);
  ASSERT_NE(tr->meshFilter->mesh, nullptr);
  EXPECT_FALSE(tool->points.empty());
  EXPECT_FALSE(tr->meshFilter->mesh->vertices.empty());
  EXPECT_FALSE(tr->meshFilter->mesh->triangles().empty());
  auto built = tr->meshFilter->mesh;
  engine.Frame(0.02f);
  // Compares the mesh itself and not its contents, so rebuilding an equal blade every frame would
  // fail here.
  EXPECT_EQ(tr->meshFilter->mesh, built);
}

TEST(ToolRenderer, WithoutAToolTheHolderGetsAnEmptyMesh) {
  Engine engine;
  ToolRenderer* tr = nullptr;
  engine.scenes.Register("S", [&](Scene& s) { tr = s.CreateObject("Tool")->AddComponent<ToolRenderer>(); });
  engine.scenes.LoadScene("S");
  engine.scenes.ApplyPending();
  engine.Frame(0.02f);
  // ASSERT ends the test here, before a null pointer could be followed in the lines below.
  ASSERT_NE(tr->meshFilter, nullptr);
  ASSERT_NE(tr->meshFilter->mesh, nullptr);
  EXPECT_TRUE(tr->meshFilter->mesh->vertices.empty());
}

}  // namespace
