#include "engine/io/FileSystem.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace qh {
namespace {

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QUERNHOLLOW_DATA_DIR");
    dir = std::string(base && *base ? base : "/tmp/qh-engine-tests") + "/fs." +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    FileSystem::CreateDirectories(dir);
  }
  std::string dir;
};

TEST_F(FileSystemTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  std::string path = dir + "/a.xml";
  FileSystem::WriteAllAtomic(path, "first");
  FileSystem::WriteAllAtomic(path, "second");
  EXPECT_EQ(FileSystem::ReadAllBytes(path), "second");
  EXPECT_EQ(FileSystem::ListFiles(dir, "*").size(), 1u);
  EXPECT_EQ(FileSystem::ListFiles(dir, ".*").size(), 0u);
}

// A crashed run whose pid comes back (pids are reused, often the same one in a container)
// left temporaries under the names this process would pick first.
TEST_F(FileSystemTest, LeftoverTemporaryWithOurPidDoesNotBlockTheSave) {
  std::string path = dir + "/g.xml";
  std::string pid = std::to_string(static_cast<long>(getpid()));
  for (int seq = 0; seq < 200; ++seq) {
    std::string name = dir + "/.g.xml." + pid + "." + std::to_string(seq) + ".tmp";
    FILE* f = std::fopen(name.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("torn", f);
    std::fclose(f);
  }
  ASSERT_NO_THROW(FileSystem::WriteAllAtomic(path, "saved"));
  EXPECT_EQ(FileSystem::ReadAllBytes(path), "saved");
}

// A full disk in the middle of a write: the write fails loudly and the old file survives.
TEST_F(FileSystemTest, FailedWriteKeepsThePreviousFile) {
  std::string path = dir + "/p.xml";
  FileSystem::WriteAllAtomic(path, "old content");

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool threw = false;
  try {
    FileSystem::WriteAllAtomic(path, std::string(4096, 'n'));
  } catch (const FileError& e) {
    threw = true;
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(threw);
  EXPECT_EQ(FileSystem::ReadAllBytes(path), "old content");
  EXPECT_EQ(FileSystem::ListFiles(dir, "*").size(), 1u) << "the temporary file was left behind";
}

// Any target whose own name fits the file system can be written, even where its name plus
// the temporary's pid, sequence and ".tmp" would not; a dead writer's temporary of such a
// target is still swept.
TEST_F(FileSystemTest, LongestFileNamesAreWrittenAndTheirTemporariesSwept) {
  for (size_t length : {200u, 230u, 240u, 250u, 255u}) {
    std::string name = std::string(length - 4, 'n') + ".xml";
    std::string path = dir + "/" + name;
    ASSERT_NO_THROW(FileSystem::WriteAllAtomic(path, "first")) << length;
    FileSystem::WriteAllAtomic(path, "second");
    EXPECT_EQ(FileSystem::ReadAllBytes(path), "second") << length;
    EXPECT_EQ(FileSystem::ListFiles(dir, ".*").size(), 0u) << length;
    std::remove(path.c_str());
  }

  std::string path = dir + "/" + std::string(251, 'q') + ".xml";
  FileSystem::WriteAllAtomic(path, "saved");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child dies by the file-size signal in the middle of its write and leaves its temporary.
    signal(SIGXFSZ, SIG_DFL);
    rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    FileSystem::WriteAllAtomic(path, "never");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(FileSystem::ListFiles(dir, ".*").size(), 1u) << "the dead writer's temporary";
  FileSystem::WriteAllAtomic(path, "again");
  EXPECT_EQ(FileSystem::ListFiles(dir, ".*").size(), 0u) << "the dead writer's temporary was not swept";
  EXPECT_EQ(FileSystem::ReadAllBytes(path), "again");
}

TEST_F(FileSystemTest, ErrorsNameThePath) {
  EXPECT_THROW(FileSystem::WriteAllAtomic(dir + "/missing/x.xml", "x"), FileError);
  EXPECT_THROW(FileSystem::ReadAllBytes(dir + "/nothing.xml"), FileError);
  EXPECT_THROW(FileSystem::ReadAllBytes(dir), FileError);
  FileSystem::WriteAllAtomic(dir + "/file", "x");
  EXPECT_THROW(FileSystem::CreateDirectories(dir + "/file/sub"), FileError);
  EXPECT_NO_THROW(FileSystem::Delete(dir + "/never-was"));
}

// With a limit, a file up to it reads whole; one past it and an
// endless device are refused once the limit is passed, never read whole into memory.
TEST_F(FileSystemTest, ReadingWithALimitRefusesWhatPassesIt) {
  const std::string path = dir + "/f";
  for (size_t size : {size_t{0}, size_t{1}, size_t{1000}, size_t{70000}}) {
    FileSystem::WriteAllAtomic(path, std::string(size, 'a'));
    EXPECT_EQ(FileSystem::ReadAllBytes(path, 70000).size(), size);
    if (size > 0) {
      EXPECT_THROW(FileSystem::ReadAllBytes(path, size - 1), FileError) << size;
    }
  }
  try {
    FileSystem::ReadAllBytes("/dev/zero", size_t{3} << 20);
    ADD_FAILURE() << "/dev/zero was read to its end";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("/dev/zero: larger than 3 MiB"), std::string::npos) << e.what();
  }
  EXPECT_THROW(FileSystem::ReadAllBytes("/dev/zero", 100001), FileError);
}

// The browser build copies the data directory to lasting storage on this hook: it must see
// every completed save and removal, and nothing that did not change a file.
TEST_F(FileSystemTest, ChangeHookSeesCompletedWritesAndRemovalsOnly) {
  std::vector<std::string> seen;
  FileSystem::SetChangeHook([&seen](const std::string& p) { seen.push_back(p); });
  FileSystem::WriteAllAtomic(dir + "/a.xml", "x");
  EXPECT_THROW(FileSystem::WriteAllAtomic(dir + "/missing/b.xml", "x"), FileError);
  FileSystem::Delete(dir + "/never-was");
  FileSystem::Delete(dir + "/a.xml");
  FileSystem::SetChangeHook(nullptr);
  FileSystem::WriteAllAtomic(dir + "/c.xml", "x");
  EXPECT_EQ(seen, (std::vector<std::string>{dir + "/a.xml", dir + "/a.xml"}));
}

TEST_F(FileSystemTest, ListsByWildcardSorted) {
  for (const char* n : {"20240131_009.xml", "20240131_001.xml", "20240130_004.xml", "20240131_002.jpg"})
    FileSystem::WriteAllAtomic(dir + "/" + n, "x");
  FileSystem::CreateDirectories(dir + "/20240131_005.xml");  // a directory is no project
  auto files = FileSystem::ListFiles(dir, "20240131_*.xml");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], dir + "/20240131_001.xml");
  EXPECT_EQ(files[1], dir + "/20240131_009.xml");
  EXPECT_TRUE(FileSystem::ListFiles(dir + "/none", "*").empty());
  EXPECT_TRUE(FileSystem::MatchWildcard("a?c*", "abcdef"));
  EXPECT_FALSE(FileSystem::MatchWildcard("a?c*", "acdef"));
}

TEST(PersistentDataPath, FollowsTheEnvironment) {
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  Saved saved[] = {{"QUERNHOLLOW_DATA_DIR", "", false}, {"XDG_DATA_HOME", "", false}, {"HOME", "", false}};
  for (auto& s : saved)
    if (const char* v = std::getenv(s.name)) s.value = v, s.set = true;

  setenv("QUERNHOLLOW_DATA_DIR", "/d/q", 1);
  setenv("XDG_DATA_HOME", "/d/xdg", 1);
  setenv("HOME", "/d/home", 1);
  EXPECT_EQ(FileSystem::PersistentDataPath(), "/d/q");
  unsetenv("QUERNHOLLOW_DATA_DIR");
  EXPECT_EQ(FileSystem::PersistentDataPath(), "/d/xdg/Quernhollow");
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(FileSystem::PersistentDataPath(), "/d/home/.local/share/Quernhollow");

  for (auto& s : saved) {
    if (s.set)
      setenv(s.name, s.value.c_str(), 1);
    else
      unsetenv(s.name);
  }
}

}  // namespace
}  // namespace qh
