/*
 * Builds the level table and its ranges, and answers questions about level numbers from the ranges
 * alone. The constructor fills both lists from the static defaults, while the sprites stay empty
 * until someone supplies them. GetRandom picks a range first and then a level inside it, and
 * GetLastLevelNo reads the end of the final range, not the size of Levels. The two tables must
 * therefore be changed together, or progress would end at a number that does not match the levels.
 */
#include "progress/LevelCollection.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Engine.h"

namespace qh {

namespace {

// Short name that keeps each table row on one line; the default transform flag it leaves on is
// overwritten by SetScenery in the rows below.
Level L(int32_t levelNr, int32_t spriteNr, int32_t materialNr, float width, float height) {
  return Level(levelNr, spriteNr, materialNr, width, height);
}

// Arguments run position, rotation, scale, with one scale number for the whole pose.
TransformSimple T(float px, float py, float pz, float rx, float ry, float rz, float scale) {
  TransformSimple t;
  t.position = {px, py, pz};
  t.rotation = {rx, ry, rz};
  t.scale = scale;
  return t;
}

}  // namespace

// Rows are in LevelNr order from 0 to 71, so the final row is the one GetCurrentLevel returns once
// the last level is passed. SpriteNr is independent of LevelNr and may repeat: levels 19 and 37
// both use 48, levels 20 and 45 both use 31. The highest SpriteNr is 75, so a complete sprite list
// needs at least 76 entries, more than there are levels.
std::vector<Level> LevelCollection::DefaultLevels() {
  // LevelNr, SpriteNr, material, width, height; scenery, position, rotation, scale.
  return {
      L(0, 73, 1, 3.56f, 1.23f).SetScenery(0, T(-14.01f, -0.28f, 0, 0, 25.66f, 24.36f, 1.76f), false),
      L(1, 74, 1, 3.82f, 0.81f).SetScenery(0, T(-13.91f, -1.31f, 0, 0, 20.07f, 0, 2.04f), false),
      L(2, 75, 2, 3.55f, 1.14f).SetScenery(0, T(-13.5f, -1.07f, 0, 201.29f, 163.39f, 187.13f, 2.22f), false),
      L(3, 22, 1, 5, 1).SetScenery(0, T(-13.5f, -1.64f, 0, 0, 0, 0, 1.48f), false),
      L(4, 18, 1, 5.486332f, 0.6340431f).SetScenery(0, T(-14, -2.08f, -0.64f, 357.28f, 198.92f, 204.2f, 1.64f), false),
      L(5, 19, 3, 4.482334f, 1.243993f).SetScenery(0, T(-14, -0.57f, 0, 91.08f, 0, 204.2f, 1.22f), false),
      L(6, 21, 8, 4.482334f, 1.243993f).SetScenery(0, T(-14, 0.01f, 0, 92.3f, 0, 204.2f, 1.14f), false),
      L(7, 9, 3, 2.281454f, 2.249238f).SetScenery(0, T(-14.06f, -0.97f, 0, 90, 0, 204.2f, 1.5f), false),
      L(8, 10, 2, 2.241454f, 2.249238f).SetScenery(0, T(-14, -1.59f, 0, 79.03f, 0, 204.2f, 1.39f), false),
      L(9, 1, 6, 4.463869f, 1.407194f).SetScenery(0, T(-14, -0.01f, 0, 90, 0, 204.2f, 1.14f), false),
      L(10, 4, 3, 4.186176f, 1.854241f).SetScenery(1, T(-14, -0.48f, 0, 91.18f, 0, 192.2f, 1.14f), false),
      L(11, 3, 8, 4.642023f, 1.121472f).SetScenery(0, T(-14, -1.33f, 0, 16.65f, 16.6f, 204.2f, 1.14f), false),
      L(12, 8, 2, 6.253817f, 1.306636f).SetScenery(0, T(-14, -1.33f, 0, 16.65f, 16.6f, 0, 1.14f), false),
      L(13, 5, 1, 3.667928f, 1.175032f).SetScenery(2, T(-14.1f, -0.18f, 0, 90, 0, 219.25f, 1.37f), false),
      L(14, 6, 8, 3.667928f, 1.175032f).SetScenery(2, T(-14, -0.17f, 0, 91.96f, 0, 206.75f, 1.58f), false),
      L(15, 7, 3, 3.667928f, 1.175032f).SetScenery(1, T(-14.12f, 0.06f, 0, 91.14f, 0, 204.2f, 1.57f), false),
      L(16, 11, 3, 1.053789f, 2.117927f).SetScenery(1, T(-14, -2.29f, 0, 90, 0, 194.01f, 1.14f), false),
      L(17, 12, 1, 1.866229f, 2.249238f).SetScenery(0, T(-14, -1.33f, 0, 60.94f, 3.38f, 204.2f, 1.14f), false),
      L(18, 13, 7, 0.8315517f, 1.938411f).SetScenery(1, T(-14, -2.29f, 0, 92.96f, 0, 204.2f, 1.63f), false),
      L(19, 48, 2, 4.5f, 1.7f).SetScenery(0, T(-13.5f, -0.28f, 0, 66.85f, 0, 0, 1.48f), false),
      L(20, 31, 7, 4.5f, 2).SetScenery(0, T(-13.5f, -1.32f, 0, 0, 0, 0, 1.48f), false),
      L(21, 0, 8, 3.68458f, 1.26478f).SetScenery(2, T(-13.85f, -0.54f, 0, 91.61f, 343.28f, 217.75f, 1.3f), false),
      L(22, 47, 14, 5, 1.2f).SetScenery(0, T(-13.5f, 0.13f, 0, 92.1f, 0, 0, 1.11f), false),
      L(23, 23, 15, 5, 1.75f).SetScenery(0, T(-13.5f, -0.6f, 0, 348.08f, 148.63f, 123.95f, 1.48f), false),
      L(24, 28, 16, 4, 1.5f).SetScenery(0, T(-13.5f, 0, 0, 90, 0, 0, 1.48f), false),
      L(25, 29, 9, 4, 2.5f).SetScenery(0, T(-13.5f, 0.51f, 0, 91.43f, 0, 0, 1.48f), false),
      L(26, 36, 10, 3.5f, 1.5f).SetScenery(0, T(-13.5f, 0.11f, 0, 90, 0, 0, 1.48f), false),
      L(27, 37, 17, 2, 2).SetScenery(0, T(-13.5f, -0.67f, 0, 85.78f, 0, 0, 1.48f), false),
      L(28, 38, 18, 3, 2).SetScenery(0, T(-13.5f, 0.6f, 0, 264.58f, 0, 0, 1.48f), false),
      L(29, 39, 15, 2, 2).SetScenery(0, T(-13.5f, -0.11f, 0, 271.22f, 0, 0, 1.48f), false),
      L(30, 40, 14, 3.5f, 2).SetScenery(0, T(-13.5f, -0.54f, 0, 0, 0, 0, 1.48f), false),
      L(31, 45, 17, 3.5f, 2).SetScenery(0, T(-13.5f, 0.55f, 0, 92.11f, 0, 0, 1.48f), false),
      L(32, 43, 18, 3, 2).SetScenery(0, T(-13.5f, -0.63f, 0, 90, 0, 0, 1.48f), false),
      L(33, 44, 9, 4, 2).SetScenery(0, T(-13.5f, -0.7f, 0, 135.28f, 356.2f, 0, 1.48f), false),
      L(34, 41, 16, 2.5f, 2.5f).SetScenery(0, T(-13.5f, -1.23f, 0, 101.33f, 5.43f, 0, 1.92f), false),
      L(35, 42, 15, 3.5f, 2).SetScenery(0, T(-13.5f, -0.2f, 0, 273.22f, 181.85f, 0, 1.48f), false),
      L(36, 46, 10, 3, 2.7f).SetScenery(0, T(-13.5f, -0.41f, 0, 91.56f, 345.79f, 159.76f, 1.48f), false),
      L(37, 48, 14, 4.5f, 1.7f).SetScenery(0, T(-13.5f, -0.28f, 0, 66.85f, 0, 0, 1.48f), false),
      L(38, 24, 18, 5, 1.5f).SetScenery(0, T(-13.86f, -1.18f, 0, 187.64f, 0, 0, 1.48f), false),
      L(39, 50, 11, 5, 1.5f).SetScenery(0, T(-13.5f, -0.95f, 0, 0, 31.07f, 0, 1.48f), false),
      L(40, 49, 11, 5, 1.5f).SetScenery(0, T(-13.5f, 0.1f, 0, 0, 188.83f, 0, 1.04f), false),
      L(41, 25, 12, 3, 2.5f).SetScenery(0, T(-13.5f, -0.49f, 0, 92.58f, 0, 0, 1.48f), false),
      L(42, 26, 12, 3.5f, 2).SetScenery(0, T(-13.5f, -0.56f, 0, 92.01f, 0, 0, 1.48f), false),
      L(43, 27, 13, 4.5f, 2.5f).SetScenery(0, T(-13.5f, -0.14f, 0, 69.11f, 0, 0, 1.48f), false),
      L(44, 30, 13, 4.5f, 2).SetScenery(0, T(-13.5f, 0.26f, 0, 1.75f, 199.93f, 0, 1.48f), false),
      L(45, 31, 11, 4.5f, 2).SetScenery(0, T(-13.5f, -1.32f, 0, 0, 0, 0, 1.48f), false),
      L(46, 32, 11, 4.5f, 2).SetScenery(0, T(-13.5f, -0.15f, 0, 0, 162.93f, 0, 1.48f), false),
      L(47, 33, 12, 4, 1.5f).SetScenery(0, T(-13.5f, -0.94f, 0, 17.23f, 19.55f, 0, 1.48f), false),
      L(48, 34, 12, 4, 2).SetScenery(0, T(-13.5f, -1.64f, 0, 0, 0, 0, 1.48f), false),
      L(49, 35, 13, 5, 1.5f).SetScenery(0, T(-13.5f, -0.68f, 0, 0, 20.7f, 0, 1.48f), false),
      L(50, 51, 19, 4.95f, 2.09f).SetScenery(1, T(-13.5f, 0.26f, 0, 90, 0, 0, 1.17f), false),
      L(51, 52, 20, 4.98f, 1.68f).SetScenery(2, T(-13.5f, -0.69f, 0, 22.38f, 14.65f, 0, 1.48f), false),
      L(52, 53, 21, 5.04f, 1.85f).SetScenery(2, T(-13.5f, 0.1f, 0, 90, 0, 0, 1.07f), false),
      L(53, 54, 22, 2.13f, 2.25f).SetScenery(0, T(-13.5f, -0.87f, 0, 90, 0, 0, 1.76f), false),
      L(54, 55, 23, 4.51f, 2.08f).SetScenery(0, T(-13.5f, 0.17f, 0, 91.58f, 0, 0, 1.26f), false),
      L(55, 56, 24, 4.78f, 1.76f).SetScenery(0, T(-13.5f, 0.05f, 0, 91.57f, 0, 0, 1.34f), false),
      L(56, 57, 19, 4.51f, 1.45f).SetScenery(1, T(-13.5f, 0.2f, 0, 91.58f, 0, 0, 1.28f), false),
      L(57, 58, 19, 4.47f, 1.05f).SetScenery(1, T(-13.5f, -0.95f, 0, 9.68f, 24.68f, 0, 1.42f), false),
      L(58, 59, 20, 4.27f, 1.65f).SetScenery(2, T(-13.5f, -0.21f, 0, 90, 0, 0, 1.18f), false),
      L(59, 60, 20, 4.87f, 1.16f).SetScenery(1, T(-13.5f, -0.95f, 0, 350.9f, 157.86f, 0, 1.48f), false),
      L(60, 61, 21, 4.52f, 1.87f).SetScenery(2, T(-13.73f, -0.08f, 0, 0, 0, 0, 1.48f), false),
      L(61, 62, 21, 4.91f, 1.84f).SetScenery(1, T(-13.5f, -0.01f, 0, 0, 0, 0, 1.48f), false),
      L(62, 63, 22, 4, 2.02f).SetScenery(1, T(-13.5f, -0.36f, 0, 0, 31.07f, 0, 1.48f), false),
      L(63, 64, 22, 1.82f, 2.14f).SetScenery(1, T(-13.5f, -0.95f, 0, 90, 0, 0, 1.48f), false),
      L(64, 65, 23, 1.73f, 2.3f).SetScenery(0, T(-13.5f, -1.79f, 0, 90, 0, 41.5f, 1.86f), false),
      L(65, 66, 23, 4.54f, 1.55f).SetScenery(2, T(-14.44f, -1.46f, 0, 14.95f, 23.55f, 0, 1.48f), false),
      L(66, 67, 24, 5.05f, 1.61f).SetScenery(0, T(-13.5f, -0.1f, 0, 90, 0, 0, 0.96f), false),
      L(67, 68, 24, 4.49f, 1.69f).SetScenery(2, T(-13.5f, -0.28f, 0, 25.68f, 0, 0, 1.48f), false),
      L(68, 69, 19, 5.07f, 0.8f).SetScenery(1, T(-13.5f, -1.68f, 0, 0, 31.07f, 0, 1.48f), false),
      L(69, 70, 19, 3.54f, 2.36f).SetScenery(0, T(-13.5f, -0.23f, 0, 91.9f, 0, 30.29f, 1.3f), false),
      L(70, 71, 20, 5.1f, 1.83f).SetScenery(0, T(-13.5f, 0.12f, 0, 90, 0, 0, 1.04f), false),
      L(71, 72, 21, 3.5f, 2.01f).SetScenery(2, T(-13.5f, 0.32f, 0, 0, 31.07f, 0, 1.48f), false),
  };
}

// Both ends are inclusive and each range starts one past the end of the one before, so every
// number from 0 to 72 falls in exactly one range. The closing {72, 72} has no row in the level
// table: it stands for the state after level 71 and supplies the limit that GetLastLevelNo
// returns. It must stay last, because GetRandom leaves out whichever range is at the end.
std::vector<LevelRange> LevelCollection::DefaultRanges() {
  return {{0, 21}, {22, 38}, {39, 49}, {50, 71}, {72, 72}};
}

LevelCollection::LevelCollection() : Levels(DefaultLevels()), LevelRanges(DefaultRanges()) {}

// With the default ranges, 38 gives index 1, 39 gives 2, 72 gives 4 and 80 also gives 4, while -3
// gives 0.
int32_t LevelCollection::GetRange(int32_t currentLevel) const {
  if (currentLevel < 0) return 0;
  int32_t maxP2 = 0;
  // Scans all ranges instead of trusting the last one, so the upper limit holds in whatever order
  // they are listed.
  for (auto& r : LevelRanges) maxP2 = std::max(maxP2, r.p2);
  // With no ranges the result is -1 for a level of 0 or more, so a caller that indexes with it
  // needs a filled table. The size is cast to signed before the subtraction, which keeps that -1
  // from wrapping around.
  if (LevelRanges.empty() || currentLevel > maxP2) return static_cast<int32_t>(LevelRanges.size()) - 1;
  for (size_t i = 0; i < LevelRanges.size(); ++i)
    if (LevelRanges[i].p1 <= currentLevel && currentLevel <= LevelRanges[i].p2) return static_cast<int32_t>(i);
  return static_cast<int32_t>(LevelRanges.size()) - 1;  // a gap between ranges; the table has none
}

// Ranges are equally likely whatever their length, so levels in short ranges come up more often:
// one of the 11 levels in 39..49 has a chance of 1 in 44, one of the 22 in 0..21 only 1 in 88.
int32_t LevelCollection::GetRandom(Random& random) const {
  // One range is not enough, since the last is excluded and nothing would be left to draw from.
  if (LevelRanges.size() < 2) throw std::logic_error("GetRandom needs at least two level ranges");
  // The upper bound is exclusive: five ranges give Range(0, 4), hence an index from 0 to 3.
  int32_t rangeIndex = random.Range(0, static_cast<int>(LevelRanges.size()) - 1);
  const LevelRange& r = LevelRanges[static_cast<size_t>(rangeIndex)];
  // The added 1 brings p2 itself into the draw: for {39, 49} the call is Range(39, 50), which can
  // return 49.
  return random.Range(r.p1, r.p2 + 1);
}

int32_t LevelCollection::GetRandom() const {
  if (Engine* e = Engine::current()) return GetRandom(e->random);
  // Static, so successive calls continue one sequence instead of restarting it from the same
  // initial state each time.
  static Random fallback;
  return GetRandom(fallback);
}

// SetNextLevel treats reaching this number as a win, and loading progress caps the saved level at
// it. It is the final range's end, not the largest p2, so the ranges must stay in ascending order.
int32_t LevelCollection::GetLastLevelNo() const {
  if (LevelRanges.empty()) throw std::logic_error("the level catalogue has no ranges");
  return LevelRanges.back().p2;
}

}  // namespace qh
