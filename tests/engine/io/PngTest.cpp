/*
 * Checks PNG encoding by decoding the result with stb_image rather than with engine code, and
 * checks that bad arguments or an unwritable path throw.
 */
#include "engine/io/Png.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/io/FileSystem.h"

namespace qh {
namespace {

TEST(Png, RoundTripsEveryPixelWithTheTopRowFirstInTheFile) {
  const int w = 3, h = 2;
  std::vector<uint8_t> rgba(w * h * 4);
  // The odd factor 37 makes the 24 bytes differ modulo 256, so a swapped channel, pixel or row
  // shows up.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + 5);
  const std::vector<uint8_t> png = Png::Encode(rgba.data(), w, h);
  int fw = 0, fh = 0, n = 0;
  stbi_uc* file = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &fw, &fh, &n, 4);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(fw, w);
  ASSERT_EQ(fh, h);
  // Engine row 0 is the bottom row; the file's first row is the top one.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x)
      EXPECT_EQ(file[(h - 1 - y) * w * 4 + x], rgba[y * w * 4 + x]) << "row " << y << " byte " << x;
  // stb_image allocated this buffer, so it is released through stb_image too.
  stbi_image_free(file);
}

TEST(Png, FailuresThrowAndLeaveNoFile) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_THROW(Png::Encode(pixel, 0, 1), PngError);
  EXPECT_THROW(Png::Encode(nullptr, 1, 1), PngError);
  // The missing parent directory is what makes the write fail.
  const std::string missing = FileSystem::PersistentDataPath() + "/no-such-dir/shot.png";
  EXPECT_THROW(Png::Write(missing, pixel, 1, 1), FileError);
  EXPECT_FALSE(FileSystem::Exists(missing));
}

}  // namespace
}  // namespace qh
