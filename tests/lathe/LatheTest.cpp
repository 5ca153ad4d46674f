/*
 * Checks the lathe's run state, its change callback and its speed ramp, and the showing and hiding
 * of lathe parts. The fixture's callback counts the changes, and the tests compare that count
 * after each call. Starting and stopping switch IsRunning at once, while RotationSpeed follows
 * over the next frames.
 */
#include <gtest/gtest.h>

#include "control/ControlFixture.h"
#include "lathe/Lathe.h"
#include "lathe/LatheElementsController.h"

using namespace qh;

namespace {

class LatheTest : public qh::testing::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    lathe = scene->CreateObject("Lathe")->AddComponent<Lathe>();
    lathe->AddLatheRunChange([this](Lathe* sender) {
      EXPECT_EQ(sender, lathe);
      ++changes;
    });
  }
  Lathe* lathe = nullptr;
  int changes = 0;
};

TEST_F(LatheTest, StateOperationsRaiseTheEventOnlyOnChange) {
  // A new lathe is already stopped, so this changes nothing and must not raise the event.
  lathe->StopLathe();
  EXPECT_EQ(changes, 0);
  lathe->StartLathe();
  EXPECT_TRUE(lathe->IsRunning);
  EXPECT_EQ(changes, 1);
  lathe->StartLathe();
  EXPECT_EQ(changes, 1);
  lathe->ChangeLatheState();
  EXPECT_FALSE(lathe->IsRunning);
  EXPECT_EQ(changes, 2);
  lathe->ChangeLatheState();
  EXPECT_TRUE(lathe->IsRunning);
  EXPECT_EQ(changes, 3);
  lathe->StopLathe();
  EXPECT_EQ(changes, 4);
}

TEST_F(LatheTest, SpeedRampsAndClampsInTheSameFrame) {
  lathe->AccStop = 500;   // spin-up rate
  lathe->AccStart = 250;  // spin-down rate
  lathe->StartLathe();
  Frame(0.1f);
  // From the minimum of 1 the first frame adds 500 * 0.1 = 50.
  EXPECT_FLOAT_EQ(lathe->RotationSpeed, 51);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(lathe->RotationSpeed, 101);
  Frame(10.0f);  // overshoot
  EXPECT_FLOAT_EQ(lathe->RotationSpeed, 200);
  lathe->StopLathe();
  Frame(0.1f);
  EXPECT_FLOAT_EQ(lathe->RotationSpeed, 175);
  Frame(10.0f);
  // 175 - 250 * 10 would be far below zero; the speed is held at the minimum of 1 instead.
  EXPECT_FLOAT_EQ(lathe->RotationSpeed, 1);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(lathe->RotationSpeed, 1);
}

TEST_F(LatheTest, DefaultsGoFromMinToMaxInAboutAFifthOfASecond) {
  lathe->StartLathe();
  int frames = 0;
  // The limit of 100 frames ends the loop if the speed never reaches its maximum.
  while (lathe->RotationSpeed < lathe->MaxSpeed && frames < 100) {
    Frame(0.02f);
    ++frames;
  }
  // Ten frames of 0.02 s for the 199 from 1 to 200 need a default rate of at least 995 per second;
  // from about 1106 nine frames would do.
  EXPECT_EQ(frames, 10);
}

TEST_F(LatheTest, ElementsControllerShowsAndHidesParts) {
  auto* ctl = scene->CreateObject("LatheElements")->AddComponent<LatheElementsController>();
  ctl->CarriageFront = scene->CreateObject("CarriageFront");
  ctl->TailStock = scene->CreateObject("TailStock");
  ctl->ShowCarriageFront(false);
  ctl->ShowTailStock(false);
  ctl->ShowCarriageRight(true);  // missing link: skipped
  EXPECT_FALSE(ctl->CarriageFront->activeSelf());
  EXPECT_FALSE(ctl->TailStock->activeSelf());
  ctl->ShowCarriageFront(true);
  EXPECT_TRUE(ctl->CarriageFront->activeSelf());
}

}  // namespace
