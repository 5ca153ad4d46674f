/*
 * Points the QUERNHOLLOW_DATA_DIR variable at an emptied directory named after the running test,
 * and puts the variable back afterwards. The directory itself stays on disk, so a failed test's
 * files can be looked at until its next run.
 */
#pragma once
// A private data directory per test (ctest runs the tests of a group in parallel) and a
// fresh cross-scene state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/io/FileSystem.h"
#include "progress/GlobalSceneController.h"

namespace qh::testing {

class ProgressFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QUERNHOLLOW_DATA_DIR");
    if (base) savedDataDir_ = base;
    // Unset and set to empty are told apart, so TearDown can restore either one exactly.
    hadDataDir_ = base != nullptr;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string root = (base && *base) ? std::string(base) : std::string("/tmp/qh-progress-tests");
    dataDir = root + "/" + info->test_suite_name() + "." + info->name();
    std::string cmd = "rm -rf '" + dataDir + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    FileSystem::CreateDirectories(dataDir);
    setenv("QUERNHOLLOW_DATA_DIR", dataDir.c_str(), 1);
  }
  void TearDown() override {
    if (hadDataDir_)
      setenv("QUERNHOLLOW_DATA_DIR", savedDataDir_.c_str(), 1);
    else
      unsetenv("QUERNHOLLOW_DATA_DIR");
  }
  GlobalSceneController& global() { return GlobalSceneController::Get(); }
  std::string projectsDir() const { return dataDir + "/LatheProjects"; }
  void Touch(const std::string& path) {
    // The path needs a slash: without one, substr returns the whole path and a directory takes the
    // file's place.
    FileSystem::CreateDirectories(path.substr(0, path.find_last_of('/')));
    FileSystem::WriteAllAtomic(path, "x");
  }

  std::string dataDir;

 private:
  std::string savedDataDir_;
  bool hadDataDir_ = false;
};

}  // namespace qh::testing
