/*
 * Tests two components that turn a piece: Rotate, which spins it by frame time, and RotateByMouse,
 * which follows a pointer drag. The drag tests queue one pointer event and run one frame per step,
 * so each event is handled before the next is queued. The last test bypasses input and calls Turn
 * with a movement and a screen size.
 */
#include <gtest/gtest.h>

#include "engine/gfx/MeshComponents.h"
#include "support/SceneFixture.h"
#include "ui/Rotate.h"
#include "ui/RotateByMouse.h"

namespace qh {
namespace {

class RotateTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    AddMainCamera({0, 0, -10});
    piece = scene->CreateObject("Piece");
    auto* mf = piece->AddComponent<MeshFilter>();
    mf->mesh = std::make_shared<Mesh>();
    // Two opposite corners and no triangles: the extent of the vertices is enough for a press to
    // hit the piece.
    mf->mesh->vertices = {{-1, -1, -1}, {1, 1, 1}};
  }
  static float AngleBetween(const Quat& a, const Quat& b) { return Quat::Angle(a, b); }
  SceneObject* piece = nullptr;
};

TEST_F(RotateTest, RotateSpinsAboutItsOwnAxesByFrameTime) {
  auto* r = piece->AddComponent<Rotate>();
  r->RotateSpeed = {0, 90, 0};
  piece->transform.SetEulerAngles({90, 0, 0});  // own y now points along world -z
  Quat before = piece->transform.rotation();
  // Ten frames of 0.1 s at 90 degrees per second make the 90 degrees expected below.
  for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
  EXPECT_NEAR(AngleBetween(before, piece->transform.rotation()), 90, 1e-2f);
  // About its own y (world +z here), not the world's: that axis stays where it was.
  EXPECT_LT(Vec3::Distance(before * Vec3::up(), piece->transform.up()), 1e-4f);
  EXPECT_LT(Vec3::Distance(piece->transform.up(), Vec3{0, 0, 1}), 1e-4f);
}

TEST_F(RotateTest, DraggingOnThePieceTurnsItAboutTheWorldRightAxis) {
  auto* r = piece->AddComponent<RotateByMouse>();  // default: (0, 10) world, (10, 0) local
  // With no local gain, the world turn is all that shows.
  r->RotateSpeedLocal = {0, 0};
  Vec3 pos = piece->transform.position();
  engine.input.QueuePress({500, 250});  // the piece sits in the middle of the screen
  engine.Frame(0.02f);
  EXPECT_TRUE(r->dragging());
  // The press itself brings no movement, so the piece has not turned yet.
  EXPECT_NEAR(AngleBetween(Quat::identity(), piece->transform.rotation()), 0, 1e-3f);
  engine.input.QueueMouseMove({500, 300});  // 50 px up on a 500 px screen
  engine.Frame(0.02f);
  // (50 * 0.1 / 500) * 180 * 10 = 18 degrees about world right.
  Quat expected = Quat::AngleAxis(18, Vec3::right());
  EXPECT_NEAR(AngleBetween(expected, piece->transform.rotation()), 0, 1e-2f);
  EXPECT_EQ(piece->transform.position(), pos);
  engine.input.QueueRelease();
  engine.Frame(0.02f);
  EXPECT_FALSE(r->dragging());
  engine.input.QueueMouseMove({500, 400});
  engine.Frame(0.02f);
  EXPECT_NEAR(AngleBetween(expected, piece->transform.rotation()), 0, 1e-2f);
}

TEST_F(RotateTest, APressBesideThePieceDoesNotTurnIt) {
  auto* r = piece->AddComponent<RotateByMouse>();
  engine.input.QueuePress({950, 450});
  engine.Frame(0.02f);
  EXPECT_FALSE(r->dragging());
  // The button is still down as the pointer crosses the piece, but a drag starts only from a press
  // on it.
  engine.input.QueueMouseMove({500, 250});
  engine.Frame(0.02f);
  EXPECT_NEAR(AngleBetween(Quat::identity(), piece->transform.rotation()), 0, 1e-3f);
}

TEST_F(RotateTest, WorldTurnsComeBeforeLocalTurnsAndEachUsesItsGain) {
  auto* r = piece->AddComponent<RotateByMouse>();
  r->RotateSpeedAroundAxis = {1, 0};
  r->RotateSpeedLocal = {0, 2};
  // Tilted so that its own up differs from the world's; otherwise a world turn and a local turn
  // about up would look alike.
  piece->transform.SetEulerAngles({0, 0, 90});
  Quat start = piece->transform.rotation();
  // Turn applies no 0.1 factor, unlike the drag path: 0.1 * 180 * 1 = 18 degrees in the world, 0.1
  // * 180 * 2 = 36 locally.
  r->Turn(100, 50, 1000, 500);  // dx / W = 0.1, dy / H = 0.1
  Quat expected = Quat::AngleAxis(18, Vec3::up()) * start * Quat::AngleAxis(36, Vec3::up());
  EXPECT_NEAR(AngleBetween(expected, piece->transform.rotation()), 0, 1e-2f);
  // A zero width drops the whole turn, including the part from dy, whose height is valid.
  r->Turn(100, 50, 0, 500);  // no screen: nothing
  EXPECT_NEAR(AngleBetween(expected, piece->transform.rotation()), 0, 1e-2f);
}

}  // namespace
}  // namespace qh
