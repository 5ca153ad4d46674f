/*
 * Checks which part of a texture a consumer must refresh, given the version it last saw: the box
 * around the later partial changes, or false when there is no change or no usable region history.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Texture.h"

namespace qh {
namespace {

TEST(TextureRegion, PartialChangesSinceAVersionAreTheirBoundingBox) {
  Texture t(64, 32);
  const uint64_t seen = t.version();
  Texture::Region r;
  EXPECT_FALSE(t.ChangedRegionSince(seen, r)) << "nothing changed since";
  t.ApplyRegion(10, 0, 5, 32);
  ASSERT_TRUE(t.ChangedRegionSince(seen, r));
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.width, 5);
  EXPECT_EQ(r.height, 32);
  t.ApplyRegion(60, 4, 20, 100);  // clipped to the picture
  ASSERT_TRUE(t.ChangedRegionSince(seen, r));
  // The second change clips to x 60 to 64 and y 4 to 32; joined with x 10 to 15 at full height, it
  // spans 10 to 64, hence width 54.
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.width, 54);
  EXPECT_EQ(r.height, 32);
  // A consumer that saw the first change needs only the second.
  ASSERT_TRUE(t.ChangedRegionSince(seen + 1, r));
  EXPECT_EQ(r.x, 60);
  EXPECT_EQ(r.y, 4);
  EXPECT_EQ(r.width, 4);
  EXPECT_EQ(r.height, 28);
}

TEST(TextureRegion, AFullApplyOrALostHistoryMeansEverything) {
  Texture t(16, 16);
  const uint64_t seen = t.version();
  Texture::Region r;
  t.ApplyRegion(0, 0, 2, 2);
  t.Apply();
  t.ApplyRegion(4, 4, 2, 2);
  EXPECT_FALSE(t.ChangedRegionSince(seen, r)) << "the full apply lies between";
  // One version back lies after the full apply, so only the last small region counts.
  EXPECT_TRUE(t.ChangedRegionSince(t.version() - 1, r));
  EXPECT_FALSE(t.ChangedRegionSince(0, r)) << "never uploaded";
  const uint64_t before = t.version();
  for (int i = 0; i < 100; ++i) t.ApplyRegion(i % 16, 0, 1, 1);
  EXPECT_FALSE(t.ChangedRegionSince(before, r)) << "more changes than are remembered";
  EXPECT_TRUE(t.ChangedRegionSince(t.version() - 5, r));
}

}  // namespace
}  // namespace qh
