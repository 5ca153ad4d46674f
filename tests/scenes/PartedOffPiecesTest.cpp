// A part that the chisel takes off the piece falls onto the bed, rolls and knocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "backend/null/NullRenderBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Rect.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "cutting/Tool.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/PartedOffPieces.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"
#include "render/WoodProfileRenderer.h"
#include "scenes/TurningScenes.h"
#include "support/TurningSceneFixture.h"

using namespace qh;

namespace {

TEST(PartedOffPieces, EndOfAProfileIsClosedOnTheAxisAtBothSides) {
  const std::vector<Vec2> piece{{0, 0}, {0, -1.5f}, {2, -1.5f}, {2.2f, -0.2f}, {2.4f, -1.0f}, {5, -1.0f}, {5, 0}};
  struct Case {
    float cut;
    bool right;
    std::vector<Vec2> want;
  } cases[] = {
      {2.3f, true, {{2.3f, 0}, {2.3f, -0.6f}, {2.4f, -1.0f}, {5, -1.0f}, {5, 0}}},
      {2.1f, false, {{0, 0}, {0, -1.5f}, {2, -1.5f}, {2.1f, -0.85f}, {2.1f, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cut);
    std::vector<Vec2> got = PartedOffPieces::EndOf(piece, c.cut, c.right);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.want[i].x, 1e-5f) << i;
      EXPECT_NEAR(got[i].y, c.want[i].y, 1e-5f) << i;
    }
  }
}

class PartingOff : public qh::testing::TurningSceneFixture {
 protected:
  PartingOff() { level = 0; }
  void SetUp() override {
    TurningSceneFixture::SetUp();
    Frames(1);
    parted = ctl->WoodProfile->GetComponent<PartedOffPieces>();
    ASSERT_NE(parted, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  PartedOffPieces* parted = nullptr;
};

TEST_F(PartingOff, APartedEndFallsOntoTheBedRollsOffAndKnocksAtEachLanding) {
  WoodProfile& p = *ctl->WoodProfile;
  const float w = p.Width, r = p.Height;
  // A groove almost through at 60 % of the length, then the cut that parts the end off.
  p.ReplaceAllPoints({{0, 0}, {0, -r}, {w * 0.6f - 0.05f, -r}, {w * 0.6f, -0.05f}, {w * 0.6f + 0.05f, -r}, {w, -r}, {w, 0}});
  Frames(2);
  EXPECT_TRUE(parted->parts().empty()) << "a groove parts nothing off";
  p.ReplaceAllPoints({{0, 0}, {0, -r}, {w * 0.6f - 0.05f, -r}, {w * 0.6f, 0}});
  Frames(1);
  ASSERT_EQ(parted->parts().size(), 1u);
  SceneObject* part = parted->parts()[0];
  auto* shape = part->GetComponent<WoodProfile>();
  ASSERT_NE(shape, nullptr);
  float lo = 1e9f, hi = -1e9f;
  for (auto& q : *shape->Points) lo = std::fmin(lo, q->position.x), hi = std::fmax(hi, q->position.x);
  EXPECT_NEAR(lo, w * 0.6f, 1e-4f);
  EXPECT_NEAR(hi, w, 1e-4f);

  auto* fall = part->GetComponent<FallingPart>();
  ASSERT_NE(fall, nullptr);
  const Vec3 start = part->transform.position();
  const Quat turnAtStart = part->transform.rotation();
  Frames(2);
  auto* body = part->GetComponent<RigidBody>();
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(part->GetComponent<MeshFilter>()->mesh);
  EXPECT_GT(part->GetComponent<MeshFilter>()->mesh->vertices.size(), 0u) << "turned like the piece";
  EXPECT_FALSE(body->isKinematic) << "let go";
  // It lands on the bed first, behind the axis (seen from above).
  bool onBed = false;
  for (int i = 0; i < 300 && !onBed; ++i) {
    Frame();
    onBed = body->grounded() && body->groundHeight == parted->groundHeight;
  }
  EXPECT_TRUE(onBed);
  EXPECT_EQ(fall->knocks, 1);
  Frames(300);
  // Then it rolls off the front way and comes to rest on the floor: its lowest point on it.
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_GT(part->transform.position().z, start.z + 1);
  const Mat4 m = part->transform.localToWorldMatrix();
  float deepest = -1e9f;
  for (const Vec3& v : part->GetComponent<MeshFilter>()->mesh->vertices) deepest = std::fmax(deepest, m.MultiplyPoint3x4(v).z);
  EXPECT_NEAR(deepest, -parted->floorHeight, 0.02f);
  EXPECT_LT(part->transform.TransformPoint({fall->middle, 0, 0}).y, parted->groundEdgeY) << "thrown towards the operator";
  EXPECT_GT(Quat::Angle(turnAtStart, part->transform.rotation()), 5.0f) << "it rolled";
  EXPECT_FALSE(fall->toppled()) << "a long part stays on its side";
  EXPECT_EQ(fall->knocks, 2) << "one knock on the bed, one on the floor";
  // The piece keeps its own part.
  EXPECT_EQ(p.Points->size(), 4u);
}

// A thin slice parted off the tailstock end must read where it ends up: on the floor, lying on
// its face (seen from above, its rings to the camera), within the view beside the control strip
// and clear of what stands in front of the floor (the piece, the tool rest, the carriage, the
// chisel).
TEST_F(PartingOff, AThinSliceComesToRestFaceUpInPlainView) {
  WoodProfile& p = *ctl->WoodProfile;
  const float w = p.Width, r = p.Height;
  Play("click StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.3\n");
  // The chisel stands at the cut, as it does after parting off.
  ctl->Tool->transform().SetPosition(ctl->Tool->transform().position() + Vec3{w * 0.92f - 0.5f, 0, 0});
  p.ReplaceAllPoints({{0, 0}, {0, -r}, {w * 0.92f, -r}, {w * 0.92f, 0}});
  Frames(1);
  ASSERT_EQ(parted->parts().size(), 1u);
  SceneObject* part = parted->parts()[0];
  auto* fall = part->GetComponent<FallingPart>();
  Frames(600);
  EXPECT_TRUE(fall->toppled());
  EXPECT_GT(std::fabs(part->transform.right().z), 0.99f) << "its face turned to the camera";
  Camera* cam = Camera::main(engine);
  auto rectOf = [&](SceneObject* o, bool withChildren) {
    Rect box{1e9f, 1e9f, -2e9f, -2e9f};
    float x1 = -1e9f, y1 = -1e9f;
    std::vector<SceneObject*> objs{o};
    for (size_t i = 0; i < objs.size(); ++i) {
      if (withChildren)
        for (Transform* c : objs[i]->transform.children()) objs.push_back(c->sceneObject());
      auto* mf = objs[i]->GetComponent<MeshFilter>();
      if (!mf || !mf->mesh || !objs[i]->activeInHierarchy()) continue;
      for (Vec3 v : mf->mesh->vertices) {
        const Vec3 s = cam->WorldToScreenPoint(objs[i]->transform.TransformPoint(v));
        box.x = std::min(box.x, s.x), box.y = std::min(box.y, s.y);
        x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
      }
    }
    box.width = x1 - box.x, box.height = y1 - box.y;
    return box;
  };
  const Rect slice = rectOf(part, false);
  const float sw = static_cast<float>(engine.screen.width), sh = static_cast<float>(engine.screen.height);
  EXPECT_GT(slice.xMin(), 0.19f * sw);
  EXPECT_LT(slice.xMax(), sw);
  EXPECT_GT(slice.yMin(), 0);
  EXPECT_LT(slice.yMax(), sh);
  auto overlap = [](const Rect& a, const Rect& b) {
    return std::max(0.0f, std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin())) *
           std::max(0.0f, std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()));
  };
  const float area = slice.width * slice.height;
  ASSERT_GT(area, 100);
  for (const char* name : {"Wood", "ToolRest", "CarriageFront", "Tools"}) {
    SceneObject* o = scene->Find(name);
    ASSERT_TRUE(o) << name;
    EXPECT_LT(overlap(slice, rectOf(o, true)), 0.1f * area) << "behind " << name;
  }
}

TEST_F(PartingOff, FacingCutsAndSideViewsPartNothingOff) {
  WoodProfile& p = *ctl->WoodProfile;
  const float w = p.Width, r = p.Height;
  // A thin slice off the end face each frame, as a facing cut takes it.
  for (int i = 1; i <= 5; ++i) {
    const float end = w - 0.03f * static_cast<float>(i);
    p.ReplaceAllPoints({{0, 0}, {0, -r}, {end, -r}, {end, 0}});
    Frames(1);
  }
  EXPECT_TRUE(parted->parts().empty());
}

}  // namespace
