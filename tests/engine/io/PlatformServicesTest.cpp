#include "engine/io/PlatformServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/io/FileSystem.h"

using namespace qh;

namespace {

class DesktopServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::string("/tmp/qh-platform-tests/") + info->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    FileSystem::CreateDirectories(dir);
    if (const char* p = std::getenv("XDG_PICTURES_DIR")) saved = p;
    setenv("XDG_PICTURES_DIR", (dir + "/Pictures").c_str(), 1);
  }
  void TearDown() override {
    if (saved.empty()) unsetenv("XDG_PICTURES_DIR");
    else setenv("XDG_PICTURES_DIR", saved.c_str(), 1);
  }
  std::string dir, saved;
  DesktopPlatformServices services;
};

TEST_F(DesktopServicesTest, GallerySaveWritesIntoTheAlbumOfThePicturesFolder) {
  const std::vector<uint8_t> bytes = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
  PlatformResult r = services.SavePictureToGallery("Quernhollow", "Level007.jpg", bytes);
  ASSERT_TRUE(r.ok) << r.detail;
  EXPECT_EQ(r.detail, dir + "/Pictures/Quernhollow/Level007.jpg");
  EXPECT_EQ(FileSystem::ReadAllBytes(r.detail), std::string(bytes.begin(), bytes.end()));
  // Without XDG_PICTURES_DIR the folder is ~/Pictures.
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(DesktopPlatformServices::PicturesDirectory(), std::string(std::getenv("HOME")) + "/Pictures");
}

// The pictures folder is the user's: a picture of another piece under a name already there
// (a level turned again, a dated name free again after a removal) goes beside it, never over
// it; the same picture again is the file that is already there.
TEST_F(DesktopServicesTest, GallerySaveNeverReplacesAnotherPictureOfTheSameName) {
  const std::vector<uint8_t> first = {0xFF, 0xD8, 1, 0xFF, 0xD9}, second = {0xFF, 0xD8, 2, 0xFF, 0xD9},
                             third = {0xFF, 0xD8, 3, 0xFF, 0xD9};
  const std::string album = dir + "/Pictures/Quernhollow/";
  PlatformResult a = services.SavePictureToGallery("Quernhollow", "Level007.jpg", first);
  PlatformResult b = services.SavePictureToGallery("Quernhollow", "Level007.jpg", second);
  PlatformResult again = services.SavePictureToGallery("Quernhollow", "Level007.jpg", second);
  PlatformResult c = services.SavePictureToGallery("Quernhollow", "Level007.jpg", third);
  for (const PlatformResult* r : {&a, &b, &again, &c}) ASSERT_TRUE(r->ok) << r->detail;
  EXPECT_EQ(a.detail, album + "Level007.jpg");
  EXPECT_EQ(b.detail, album + "Level007-2.jpg");
  EXPECT_EQ(again.detail, b.detail);
  EXPECT_EQ(c.detail, album + "Level007-3.jpg");
  EXPECT_EQ(FileSystem::ReadAllBytes(a.detail), std::string(first.begin(), first.end()));
  EXPECT_EQ(FileSystem::ReadAllBytes(b.detail), std::string(second.begin(), second.end()));
  EXPECT_EQ(FileSystem::ReadAllBytes(c.detail), std::string(third.begin(), third.end()));
  EXPECT_EQ(FileSystem::ListFiles(album, "*").size(), 3u);
}

TEST_F(DesktopServicesTest, GallerySaveRefusesNamesThatLeaveTheAlbumAndReportsWriteErrors) {
  const std::vector<uint8_t> bytes = {1, 2, 3};
  for (const char* bad : {"../escape.jpg", "a/b.jpg", "..", ""}) {
    PlatformResult r = services.SavePictureToGallery("Quernhollow", bad, bytes);
    EXPECT_FALSE(r.ok) << bad;
  }
  EXPECT_FALSE(services.SavePictureToGallery("../Quernhollow", "x.jpg", bytes).ok);
  EXPECT_FALSE(FileSystem::Exists(dir + "/escape.jpg"));
  // A pictures folder that is a file: the save fails and says so.
  FileSystem::WriteAllAtomic(dir + "/Pictures", "not a folder");
  PlatformResult r = services.SavePictureToGallery("Quernhollow", "x.jpg", bytes);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.detail.empty());
}

TEST_F(DesktopServicesTest, ShareStartsTheOpenerWithThePathAsOneArgumentAndNoShell) {
  // The opener records its arguments; the path holds characters a shell would act on.
  const std::string opener = dir + "/opener.sh", record = dir + "/args.txt";
  FileSystem::WriteAllAtomic(opener, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record + ".tmp'\nmv '" + record +
                                         ".tmp' '" + record + "'\n");
  ASSERT_EQ(std::system(("chmod +x '" + opener + "'").c_str()), 0);
  const std::string picture = dir + "/my piece; touch pwned $(id).jpg";
  FileSystem::WriteAllAtomic(picture, "jpeg");
  services.opener = opener;
  PlatformResult r = services.ShareFile(picture);
  ASSERT_TRUE(r.ok) << r.detail;
  for (int i = 0; i < 200 && !FileSystem::FileExists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(FileSystem::FileExists(record));
  EXPECT_EQ(FileSystem::ReadAllBytes(record), "1|" + picture + "|");
  EXPECT_FALSE(FileSystem::Exists(dir + "/pwned"));
  // A missing file or a missing opener is a failure, not a success.
  EXPECT_FALSE(services.ShareFile(dir + "/missing.jpg").ok);
  services.opener = dir + "/no-such-opener";
  EXPECT_FALSE(services.ShareFile(picture).ok);
}

}  // namespace
