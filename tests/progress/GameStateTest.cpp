#include "progress/GameState.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Xml.h"
#include "progress/ProgressFixture.h"

namespace qh {
namespace {

using testing::ProgressFixture;

std::string ProgressFile(int level, int completed) {
  return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><GameState "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
         "<LevelNr>" +
         std::to_string(level) + "</LevelNr><completedMaxLevel>" + std::to_string(completed) +
         "</completedMaxLevel></GameState>";
}

TEST_F(ProgressFixture, FirstStartKeepsLevelZeroAndCreatesNothing) {
  GameState s;
  s.LoadFromFile();
  EXPECT_EQ(s.LevelNr, 0);
  EXPECT_EQ(s.completedMaxLevel, 0);
  EXPECT_FALSE(FileSystem::Exists(dataDir + "/GameState"));
  EXPECT_EQ(GameState::FilePath(), dataDir + "/GameState/gameState.xml");
}

TEST_F(ProgressFixture, ProgressRoundTripsInTheExactLayout) {
  GameState s;
  s.LevelNr = 5;
  s.SaveToFile();
  EXPECT_EQ(FileSystem::ReadAllBytes(GameState::FilePath()), ProgressFile(5, 0));
  GameState loaded;
  loaded.LevelNr = 40;
  loaded.LoadFromFile();
  EXPECT_EQ(loaded.LevelNr, 5);
  EXPECT_EQ(loaded.completedMaxLevel, 0);
  EXPECT_FALSE(loaded.IsAllLevelsCompleted());
}

TEST_F(ProgressFixture, SavingAfterCompletionRaisesTheLevel) {
  GameState s;
  s.LevelNr = 5;
  s.completedMaxLevel = 72;
  s.SaveToFile();
  EXPECT_EQ(s.LevelNr, 72);
  EXPECT_TRUE(s.IsAllLevelsCompleted());
  EXPECT_EQ(FileSystem::ReadAllBytes(GameState::FilePath()), ProgressFile(72, 72));
}

TEST_F(ProgressFixture, LoadedLevelIsCappedAtTheLastLevel) {
  FileSystem::CreateDirectories(GameState::GameStateDirectory());
  FileSystem::WriteAllAtomic(GameState::FilePath(), ProgressFile(90, 0));
  GameState s;
  s.LoadFromFile();
  EXPECT_EQ(s.LevelNr, 72);
  // Unknown elements are skipped, missing ones stay 0.
  FileSystem::WriteAllAtomic(GameState::FilePath(), "<GameState><Coins>3</Coins><LevelNr>12</LevelNr></GameState>");
  s.completedMaxLevel = 9;
  s.LoadFromFile();
  EXPECT_EQ(s.LevelNr, 12);
  EXPECT_EQ(s.completedMaxLevel, 0);
}

// The completed level is capped like the current one: the next save raises the level to it,
// and past the catalogue it would name projects after levels that do not exist.
TEST_F(ProgressFixture, LoadedCompletedLevelIsCappedAtTheLastLevel) {
  FileSystem::CreateDirectories(GameState::GameStateDirectory());
  FileSystem::WriteAllAtomic(GameState::FilePath(), ProgressFile(3, 2000000000));
  GameState s;
  s.LoadFromFile();
  EXPECT_EQ(s.completedMaxLevel, 72);
  s.SaveToFile();
  EXPECT_EQ(s.LevelNr, 72);
  GameState back;
  back.LoadFromFile();
  EXPECT_EQ(back.LevelNr, 72);
  EXPECT_EQ(back.completedMaxLevel, 72);
}

// A damaged progress file must not stop the game nor be overwritten by merely starting it.
TEST_F(ProgressFixture, MalformedProgressKeepsTheRecordAndTheFile) {
  FileSystem::CreateDirectories(GameState::GameStateDirectory());
  for (std::string bad : {std::string("<GameState><LevelNr>1"), std::string("<Other/>"),
                          std::string("<GameState><LevelNr>seven</LevelNr></GameState>"), std::string(""),
                          std::string("<GameState><LevelNr>-5</LevelNr></GameState>"),
                          std::string("<GameState><LevelNr>3</LevelNr><completedMaxLevel>-72</completedMaxLevel></GameState>")}) {
    FileSystem::WriteAllAtomic(GameState::FilePath(), bad);
    GameState s;
    s.LevelNr = 3;
    EXPECT_ANY_THROW(s.LoadFromFile()) << bad;
    EXPECT_EQ(s.LevelNr, 3);

    Log::Capture log;
    EXPECT_FALSE(s.TryLoadFromFile());
    EXPECT_EQ(s.LevelNr, 3);
    EXPECT_TRUE(log.Contains("gameState.xml")) << bad;
    EXPECT_EQ(FileSystem::ReadAllBytes(GameState::FilePath()), bad);
  }
  GameState s;
  s.LevelNr = 4;
  s.SaveToFile();
  GameState loaded;
  EXPECT_TRUE(loaded.TryLoadFromFile());
  EXPECT_EQ(loaded.LevelNr, 4);
}

// Progress the game cannot read (damaged, or written by another version) is not lost to the
// next save: it is kept beside the new file, byte for byte.
TEST_F(ProgressFixture, SavingOverUnreadableProgressKeepsACopyOfIt) {
  FileSystem::CreateDirectories(GameState::GameStateDirectory());
  const std::string copy = GameState::FilePath() + ".unreadable";
  const std::string bad = "<GameState version=\"9\"><Level>41</Level><LevelNr>4x</LevelNr></GameState>";
  FileSystem::WriteAllAtomic(GameState::FilePath(), bad);
  GameState s;
  EXPECT_FALSE(s.TryLoadFromFile());
  s.LevelNr = 1;
  s.SaveToFile();
  EXPECT_EQ(FileSystem::ReadAllBytes(copy), bad);
  GameState loaded;
  EXPECT_TRUE(loaded.TryLoadFromFile());
  EXPECT_EQ(loaded.LevelNr, 1);
  // Saving over readable progress makes no copy of it.
  s.LevelNr = 2;
  s.SaveToFile();
  EXPECT_EQ(FileSystem::ReadAllBytes(copy), bad);
}

TEST_F(ProgressFixture, FailedProgressSaveIsAnError) {
  FileSystem::CreateDirectories(dataDir);
  FileSystem::WriteAllAtomic(dataDir + "/GameState", "a file where the directory belongs");
  GameState s;
  EXPECT_THROW(s.SaveToFile(), FileError);
}

}  // namespace
}  // namespace qh
