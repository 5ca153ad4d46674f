// A writer killed at any moment of its save loop never leaves a file that fails to load.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "progress/GameState.h"
#include "progress/ProgressFixture.h"
#include "progress/WoodProfileRepresentation.h"

namespace qh {
namespace {

// Writes one byte to `ready` once both files have been saved, then keeps saving.
[[noreturn]] void SaveForever(unsigned seed, int ready) {
  Log::SetSink(nullptr);  // a path line per save would flood the test's output
  std::mt19937 rng(seed);
  WoodProfileRepresentation project;
  project.Name = "Level007";
  GameState progress;
  for (int i = 0;; ++i) {
    // Sizes vary so that a torn write could not pass for a shorter complete one.
    project.Points.resize(20 + rng() % 400);
    for (Vec2& p : project.Points) p = {static_cast<float>(rng() % 5000) / 1000, -static_cast<float>(rng() % 2000) / 1000};
    project.MaterialNumber = i;
    project.SaveWoodToFile();
    progress.LevelNr = i % 72;
    progress.SaveToFile();
    if (ready >= 0) {
      char one = 1;
      while (write(ready, &one, 1) < 0 && errno == EINTR) {
      }
      close(ready);
      ready = -1;
    }
  }
}

void SleepMicroseconds(long us) {
  timespec t{us / 1000000, (us % 1000000) * 1000};
  nanosleep(&t, nullptr);
}

using SaveKillTest = testing::ProgressFixture;

TEST_F(SaveKillTest, KilledWriterLeavesLoadableFiles) {
  std::mt19937 rng(2024);
  int kills = 0;
  for (int round = 0; round < 40; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      try {
        SaveForever(static_cast<unsigned>(round), ready[1]);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "writer failed: %s\n", e.what());
        _exit(3);
      } catch (...) {
        _exit(3);
      }
    }
    close(ready[1]);
    // Wait until the writer is inside its loop (however slow a loaded disk makes the first
    // save), then kill it at a random moment of the loop.
    char byte = 0;
    ssize_t got;
    while ((got = read(ready[0], &byte, 1)) < 0 && errno == EINTR) {
    }
    close(ready[0]);
    if (got == 1) SleepMicroseconds(static_cast<long>(rng() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
    ++kills;

    WoodProfileRepresentation loaded;
    ASSERT_NO_THROW(loaded.LoadWoodFromFile("Level007.xml")) << "round " << round;
    EXPECT_GE(loaded.Points.size(), 20u);
    ASSERT_TRUE(FileSystem::FileExists(GameState::FilePath())) << "round " << round;
    GameState progress;
    ASSERT_NO_THROW(progress.LoadFromFile()) << "round " << round;
  }
  EXPECT_EQ(kills, 40);

  // The next save clears the temporaries the killed writers left.
  WoodProfileRepresentation last;
  last.Name = "Level007";
  last.SaveWoodToFile();
  GameState().SaveToFile();
  EXPECT_TRUE(FileSystem::ListFiles(projectsDir(), ".*").empty());
  EXPECT_TRUE(FileSystem::ListFiles(GameState::GameStateDirectory(), ".*").empty());
}

}  // namespace
}  // namespace qh
