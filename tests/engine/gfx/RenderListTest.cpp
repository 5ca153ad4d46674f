#include "engine/gfx/RenderList.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace qh {
namespace {

// The lookups are kept between frames: every way an object can come, go, turn on or off,
// move under another or gain a component shows in the next lookup.
TEST(RenderList, CachedLookupsFollowObjectsComingAndGoing) {
  Engine engine;
  engine.scenes.Register("a", [](Scene&) {});
  engine.scenes.LoadScene("a");
  engine.scenes.ApplyPending();
  Scene& scene = *engine.scenes.activeScene();
  auto cameras = [&] { return CamerasByDepth(engine); };

  SceneObject* back = scene.CreateObject("Back");
  auto* b = back->AddComponent<Camera>();
  b->depth = 5;
  EXPECT_EQ(cameras(), std::vector<Camera*>{b});
  SceneObject* front = scene.CreateObject("Front");
  auto* f = front->AddComponent<Camera>();
  f->depth = -1;
  EXPECT_EQ(cameras(), (std::vector<Camera*>{f, b}));
  b->depth = -2;  // depth and the enabled flag are read every time
  EXPECT_EQ(cameras(), (std::vector<Camera*>{b, f}));
  b->enabled = false;
  EXPECT_EQ(cameras(), std::vector<Camera*>{f});
  b->enabled = true;

  front->SetActive(false);
  EXPECT_EQ(cameras(), std::vector<Camera*>{b});
  front->SetActive(true);
  SceneObject* holder = scene.CreateObject("Holder");
  holder->SetActive(false);
  front->transform.SetParent(&holder->transform);
  EXPECT_EQ(cameras(), std::vector<Camera*>{b});
  front->transform.SetParent(nullptr);
  EXPECT_EQ(cameras(), (std::vector<Camera*>{b, f}));

  // The main camera by name while it is on and active, else the first camera.
  EXPECT_EQ(Camera::main(engine), b);
  front->name = "Main Camera";
  EXPECT_EQ(Camera::main(engine), f);
  f->enabled = false;
  EXPECT_EQ(Camera::main(engine), b);
  f->enabled = true;

  scene.Destroy(back);
  engine.Frame(0.02f);
  EXPECT_EQ(cameras(), std::vector<Camera*>{f});

  // Renderers on the camera's layer, gained by a component added to an existing object.
  SceneObject* piece = scene.CreateObject("Piece");
  auto* filter = piece->AddComponent<MeshFilter>();
  filter->mesh = std::make_shared<Mesh>();
  filter->mesh->SetVertices({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
  filter->mesh->SetTriangles({0, 1, 2});
  EXPECT_TRUE(CollectDrawItems(engine, *f).empty());
  auto* r = piece->AddComponent<MeshRenderer>();
  r->SetMaterial(std::make_shared<Material>());
  ASSERT_EQ(CollectDrawItems(engine, *f).size(), 1u);
  EXPECT_EQ(CollectDrawItems(engine, *f)[0].renderer, r);
  engine.scenes.UnloadScene("a");
  engine.scenes.ApplyPending();
  EXPECT_TRUE(cameras().empty());
}

}  // namespace
}  // namespace qh
