/*
 * Tests that preferences written through one Preferences object are read back by a second one
 * opened on the same path. The fixture gives each test a directory named after it and wipes it
 * first, so a test starts without a file.
 */
#include "engine/io/Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace qh {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QUERNHOLLOW_DATA_DIR");
    dir = std::string(base && *base ? base : "/tmp/qh-engine-tests") + "/prefs." +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A file left by an earlier run would make the first HasKey check fail.
    ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    path = dir + "/preferences.xml";
  }
  std::string dir, path;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  {
    // The block destroys p before the second object opens the path.
    Preferences p(path);
    EXPECT_FALSE(p.HasKey("gameOpenCounter"));
    EXPECT_EQ(p.GetInt("gameOpenCounter", 7), 7);
    p.SetInt("gameOpenCounter", 3);
    p.SetInt("other", -12);
    p.DeleteKey("other");
  }
  Preferences again(path);
  EXPECT_EQ(again.GetInt("gameOpenCounter"), 3);
  EXPECT_FALSE(again.HasKey("other"));
}

TEST_F(PreferencesTest, UnreadableFileCountsAsEmptyUntilTheNextWrite) {
  FileSystem::CreateDirectories(dir);
  // The value is not a number and the root element is not closed, so both entry and document are
  // malformed.
  FileSystem::WriteAllAtomic(path, "<Preferences><Int key=\"a\">x</Int>");
  Log::Capture log;
  Preferences p(path);
  EXPECT_EQ(p.GetInt("a", 5), 5);
  EXPECT_TRUE(log.Contains("preferences"));
  EXPECT_EQ(FileSystem::ReadAllBytes(path), "<Preferences><Int key=\"a\">x</Int>");
  p.SetInt("a", 1);
  Preferences again(path);
  EXPECT_EQ(again.GetInt("a"), 1);
}

}  // namespace
}  // namespace qh
