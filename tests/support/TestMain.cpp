// The test executables' main: every test starts and ends with fresh process-wide state, so no
// fixture resets it by hand and no test sees what an earlier one left behind.
#include <gtest/gtest.h>

#include "engine/core/StaticState.h"

namespace {

class FreshStaticState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { qh::StaticState::ResetAll(); }
  void OnTestEnd(const ::testing::TestInfo&) override { qh::StaticState::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStaticState);
  return RUN_ALL_TESTS();
}
