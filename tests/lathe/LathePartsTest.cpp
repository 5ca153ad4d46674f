/*
 * Checks how the carriages and the tailstock place themselves against the wood profile, and how
 * the piece's turning and blurred look follow the spindle speed. The first fixture puts a profile
 * at a known place; its tests set inputs on a component, run a frame and read the transform. The
 * second links a Lathe to a piece with a profile, a renderer and a WoodRotation, and its tests
 * hold the spindle at chosen speeds. Apart from the direct CarriageX calls, results appear during
 * Frame, so inputs have to be set before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "control/ToolMotionFixture.h"
#include "lathe/Lathe.h"
#include "lathe/LatheCarriage.h"
#include "lathe/LatheCarriageMenu.h"
#include "lathe/LatheCarriageRight.h"
#include "lathe/LatheTailstock.h"
#include "lathe/WoodRotation.h"
#include "render/WoodMaterial.h"
#include "render/WoodProfileRenderer.h"
#include "engine/core/Mathf.h"

using namespace qh;
using qh::testing::ExpectNear;

namespace {

class LathePartsTest : public qh::testing::ToolMotionFixture {
 protected:
  void SetUp() override {
    ToolMotionFixture::SetUp();
    profile->transform().SetPosition({-2.5f, 0.5f, 0});
    // The extents depend on the position, so this has to follow the move: the 5 x 2 blank then
    // reaches from -2.5 to 2.5 and down to 0.5 - 2 = -1.5.
    profile->UpdateMaxMinPoints();  // world extents: x -2.5 .. 2.5, lowest y -1.5
  }
};

TEST_F(LathePartsTest, CarriageMapsTheToolAlongThePieceOntoItsTravel) {
  auto* carriage = scene->CreateObject("CarriageFront")->AddComponent<LatheCarriage>();
  carriage->Tool = tool;
  carriage->WoodProfile = profile;
  carriage->transform().SetPosition({0, 0, 3});
  // Width 3.44: travel a = -2.5 + 1.72 - 0.2 = -0.98 .. b = 0.98.
  struct Case {
    float toolX, expected;
  } cases[] = {{-2.5f, -0.98f}, {-9, -0.98f}, {0, 0}, {1.25f, 0.49f}, {2.5f, 0.98f}, {7, 0.98f}};
  // The tool's fraction along the piece is carried over to the travel: 1.25 is (1.25 + 2.5) / 5 =
  // 0.75 of the way, giving -0.98 + 0.75 * 1.96 = 0.49. Tools beyond either end, at -9 and 7, stop
  // at the travel's ends.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toolX);
    tool->transform().SetPosition({c.toolX, -5, 0});
    Frame();
    ExpectNear(carriage->transform().position(), {c.expected, -1.4f, 3});
  }
  // With moving off the carriage keeps the last case's 0.98, although a tool at 0 would otherwise
  // bring it to 0.
  carriage->EnableMoving = false;
  tool->transform().SetPosition({0, -5, 0});
  Frame();
  EXPECT_NEAR(carriage->transform().position().x, 0.98f, 1e-5);
}

TEST_F(LathePartsTest, CarriageOverAShortPieceTestsTheLowerBoundFirst) {
  // A piece 1 long with the default width: a = 1.52 > b = -0.52, and the mapping runs backwards.
  EXPECT_FLOAT_EQ(LatheCarriage::CarriageX(0.9f, 0, 1, 3.44f), 1.52f);   // mapped -0.316, below a
  // Here 1.52 + 2.04 = 3.56 is not below a, so the upper test decides. The 0.9 case above breaks
  // both bounds, as -0.316 is below 1.52 and also above -0.52; testing b first would return -0.52
  // there.
  EXPECT_FLOAT_EQ(LatheCarriage::CarriageX(-1, 0, 1, 3.44f), -0.52f);    // mapped 3.56: b
  // No extent along the axis: the carriage stays at the left end rather than going to NaN.
  EXPECT_FLOAT_EQ(LatheCarriage::CarriageX(0.3f, 1, 1, 3.44f), 1 + 1.72f - 0.2f);
}

TEST_F(LathePartsTest, SideCarriageAndTailstockStayAtTheRightEnd) {
  auto* right = scene->CreateObject("CarriageRight")->AddComponent<LatheCarriageRight>();
  right->WoodProfile = profile;
  right->transform().SetPosition({0, 1, 2});
  auto* tail = scene->CreateObject("TailStock")->AddComponent<LatheTailstock>();
  tail->WoodProfile = profile;
  tail->transform().SetPosition({0, -1, -2});
  Frame();
  ExpectNear(right->transform().position(), {2.5f, 1, 2});
  // The tailstock stands 1.7 beyond the profile's right end at 2.5, while the carriage sits right
  // on it. Both keep their own y and z.
  ExpectNear(tail->transform().position(), {4.2f, -1, -2});
  // An empty profile is not followed.
  profile->Points = std::make_shared<ProfilePointList>();
  // Moved away from the end first, so that a carriage still following would show by jumping back
  // to x = 2.5.
  right->transform().SetPosition({0, 1, 2});
  Frame();
  ExpectNear(right->transform().position(), {0, 1, 2});
}

TEST_F(LathePartsTest, MenuCarriageIsPlacedFromTheBlanksSize) {
  auto* menu = scene->CreateObject("MenuCarriage")->AddComponent<LatheCarriageMenu>();
  menu->woodProfile = profile;
  menu->transform().SetPosition({1, 2, 3});
  Frame();
  // The first frame records where the object was placed, and later placements start from this
  // value, so offsets do not add up from frame to frame.
  ExpectNear(menu->positionStart, {1, 2, 3});
  ExpectNear(menu->transform().position(), {1, 2, 3 + 1.5f - 2});  // 5 x 2 blank
  profile->Width = 1;
  profile->Height = 0.5f;
  profile->GenerateStartPoints(5);
  Frame();
  // Counted from the start (1, 2, 3): the blank narrower by 4 shifts x by -2, and z is 3 + 1.5 -
  // 0.5 = 4.
  ExpectNear(menu->transform().position(), {-1, 2, 4});
  menu->positionStart = {-2, 2, 3};
  Frame();
  // The same shift of -2 from a start at -2 would give -4, but x stops at -2.6.
  EXPECT_FLOAT_EQ(menu->transform().position().x, -2.6f);  // never further left
}

}  // namespace

namespace {

class WoodRotationTest : public qh::testing::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    lathe = scene->CreateObject("Lathe")->AddComponent<Lathe>();
    SceneObject* piece = scene->CreateObject("Piece");
    piece->AddComponent<WoodProfile>();
    renderer = piece->AddComponent<WoodProfileRenderer>();
    rotation = piece->AddComponent<WoodRotation>();
    rotation->Lathe = lathe;
    rotation->RotationVector = {-2, 0, 0};
    rotation->woodProfileRenderer = renderer;
  }
  Lathe* lathe = nullptr;
  WoodProfileRenderer* renderer = nullptr;
  WoodRotation* rotation = nullptr;
};

TEST_F(WoodRotationTest, PieceTurnsWithTheSpindleAndBlursFromTheThreshold) {
  struct Case {
    float speed;
    bool highSpeed;
  } cases[] = {{1, false}, {99.9f, false}, {100, true}, {200, true}, {50, false}};
  // 99.9 and 100 show that the threshold itself counts as high speed, and 50 after 200 that the
  // blur is switched off again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // The lathe is not running, so with a lower MinSpeed it would slow down during the frame and
    // the expected angle would be off.
    lathe->MinSpeed = lathe->MaxSpeed = c.speed;  // hold the spindle at this speed
    lathe->RotationSpeed = c.speed;
    // Each case starts from zero, so the angle is that of one frame: at speed 100 it is -2 * 100 *
    // 0.1 = -20 degrees.
    rotation->transform().SetLocalEulerAngles({0, 0, 0});
    Frame(0.1f);
    EXPECT_EQ(renderer->HighSpeed, c.highSpeed);
    // Turned about its own x axis by -2 * speed * dt degrees.
    Vec3 up = rotation->transform().rotation() * Vec3::up();
    float a = -2 * c.speed * 0.1f * Mathf::Deg2Rad;
    EXPECT_NEAR(up.y, std::cos(a), 1e-4);
    EXPECT_NEAR(std::fabs(up.z), std::fabs(std::sin(a)), 1e-4);
    EXPECT_NEAR(up.x, 0, 1e-5);
  }
}

TEST_F(WoodRotationTest, BlurredPictureIsMadeBeforeTheSpindleTurns) {
  int bakes = 0;
  auto material = [&](const char* name) {
    auto* m = scene->CreateObject(name)->AddComponent<WoodMaterial>();
    // Counts the bakes and returns a new texture each time, so a needless second bake shows in the
    // count.
    m->speedTextureProvider = [&bakes] {
      ++bakes;
      return std::make_shared<Texture>(4, 4);
    };
    return m;
  };
  WoodMaterial* first = material("WoodMaterial01");
  WoodMaterial* second = material("WoodMaterial02");
  auto* profile = renderer->sceneObject()->GetComponent<WoodProfile>();
  profile->WoodMaterial = first;
  lathe->MinSpeed = lathe->MaxSpeed = lathe->RotationSpeed = 0;
  Frame(0.1f);
  EXPECT_TRUE(first->SpeedTexture) << "baked while the spindle stands";
  // One bake, though two materials exist: the second is not assigned to the profile yet and gets
  // none.
  EXPECT_EQ(bakes, 1);
  lathe->MinSpeed = lathe->MaxSpeed = lathe->RotationSpeed = 200;
  Frame(0.1f);
  EXPECT_TRUE(renderer->HighSpeed);
  EXPECT_EQ(bakes, 1) << "the spinning frames bake nothing";
  Frame(0.1f);
  profile->WoodMaterial = second;
  // The spindle stops in the same frame that first sees the new material, so its texture is made
  // at standstill.
  lathe->MinSpeed = lathe->MaxSpeed = lathe->RotationSpeed = 0;
  Frame(0.1f);
  EXPECT_TRUE(second->SpeedTexture);
  EXPECT_EQ(bakes, 2);
}

}  // namespace
