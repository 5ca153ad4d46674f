/*
 * Compares the built-in contents of LevelCollection with a text table, then checks what is worked
 * out from them: the level ranges, the last level number, the random choice and the use of
 * silhouettes. Every test builds its own collection, so one may change it freely, as the range
 * test does, without affecting the others. Levels run from 0 to 71, while 72 stands for the state
 * after the last of them and has a range but no table entry.
 */
#include "progress/LevelCollection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

namespace qh {
namespace {

// LevelNr SpriteNr material width height scenery  position x y z  rotation x y z  scale
const char* const kTable = R"(
0 73 1 3.56 1.23 0 -14.01 -0.28 0 0 25.66 24.36 1.76
1 74 1 3.82 0.81 0 -13.91 -1.31 0 0 20.07 0 2.04
2 75 2 3.55 1.14 0 -13.5 -1.07 0 201.29 163.39 187.13 2.22
3 22 1 5 1 0 -13.5 -1.64 0 0 0 0 1.48
4 18 1 5.486332 0.6340431 0 -14 -2.08 -0.64 357.28 198.92 204.2 1.64
5 19 3 4.482334 1.243993 0 -14 -0.57 0 91.08 0 204.2 1.22
6 21 8 4.482334 1.243993 0 -14 0.01 0 92.3 0 204.2 1.14
7 9 3 2.281454 2.249238 0 -14.06 -0.97 0 90 0 204.2 1.5
8 10 2 2.241454 2.249238 0 -14 -1.59 0 79.03 0 204.2 1.39
9 1 6 4.463869 1.407194 0 -14 -0.01 0 90 0 204.2 1.14
10 4 3 4.186176 1.854241 1 -14 -0.48 0 91.18 0 192.2 1.14
11 3 8 4.642023 1.121472 0 -14 -1.33 0 16.65 16.6 204.2 1.14
12 8 2 6.253817 1.306636 0 -14 -1.33 0 16.65 16.6 0 1.14
13 5 1 3.667928 1.175032 2 -14.1 -0.18 0 90 0 219.25 1.37
14 6 8 3.667928 1.175032 2 -14 -0.17 0 91.96 0 206.75 1.58
15 7 3 3.667928 1.175032 1 -14.12 0.06 0 91.14 0 204.2 1.57
16 11 3 1.053789 2.117927 1 -14 -2.29 0 90 0 194.01 1.14
17 12 1 1.866229 2.249238 0 -14 -1.33 0 60.94 3.38 204.2 1.14
18 13 7 0.8315517 1.938411 1 -14 -2.29 0 92.96 0 204.2 1.63
19 48 2 4.5 1.7 0 -13.5 -0.28 0 66.85 0 0 1.48
20 31 7 4.5 2 0 -13.5 -1.32 0 0 0 0 1.48
21 0 8 3.68458 1.26478 2 -13.85 -0.54 0 91.61 343.28 217.75 1.3
22 47 14 5 1.2 0 -13.5 0.13 0 92.1 0 0 1.11
23 23 15 5 1.75 0 -13.5 -0.6 0 348.08 148.63 123.95 1.48
24 28 16 4 1.5 0 -13.5 0 0 90 0 0 1.48
25 29 9 4 2.5 0 -13.5 0.51 0 91.43 0 0 1.48
26 36 10 3.5 1.5 0 -13.5 0.11 0 90 0 0 1.48
27 37 17 2 2 0 -13.5 -0.67 0 85.78 0 0 1.48
28 38 18 3 2 0 -13.5 0.6 0 264.58 0 0 1.48
29 39 15 2 2 0 -13.5 -0.11 0 271.22 0 0 1.48
30 40 14 3.5 2 0 -13.5 -0.54 0 0 0 0 1.48
31 45 17 3.5 2 0 -13.5 0.55 0 92.11 0 0 1.48
32 43 18 3 2 0 -13.5 -0.63 0 90 0 0 1.48
33 44 9 4 2 0 -13.5 -0.7 0 135.28 356.2 0 1.48
34 41 16 2.5 2.5 0 -13.5 -1.23 0 101.33 5.43 0 1.92
35 42 15 3.5 2 0 -13.5 -0.2 0 273.22 181.85 0 1.48
36 46 10 3 2.7 0 -13.5 -0.41 0 91.56 345.79 159.76 1.48
37 48 14 4.5 1.7 0 -13.5 -0.28 0 66.85 0 0 1.48
38 24 18 5 1.5 0 -13.86 -1.18 0 187.64 0 0 1.48
39 50 11 5 1.5 0 -13.5 -0.95 0 0 31.07 0 1.48
40 49 11 5 1.5 0 -13.5 0.1 0 0 188.83 0 1.04
41 25 12 3 2.5 0 -13.5 -0.49 0 92.58 0 0 1.48
42 26 12 3.5 2 0 -13.5 -0.56 0 92.01 0 0 1.48
43 27 13 4.5 2.5 0 -13.5 -0.14 0 69.11 0 0 1.48
44 30 13 4.5 2 0 -13.5 0.26 0 1.75 199.93 0 1.48
45 31 11 4.5 2 0 -13.5 -1.32 0 0 0 0 1.48
46 32 11 4.5 2 0 -13.5 -0.15 0 0 162.93 0 1.48
47 33 12 4 1.5 0 -13.5 -0.94 0 17.23 19.55 0 1.48
48 34 12 4 2 0 -13.5 -1.64 0 0 0 0 1.48
49 35 13 5 1.5 0 -13.5 -0.68 0 0 20.7 0 1.48
50 51 19 4.95 2.09 1 -13.5 0.26 0 90 0 0 1.17
51 52 20 4.98 1.68 2 -13.5 -0.69 0 22.38 14.65 0 1.48
52 53 21 5.04 1.85 2 -13.5 0.1 0 90 0 0 1.07
53 54 22 2.13 2.25 0 -13.5 -0.87 0 90 0 0 1.76
54 55 23 4.51 2.08 0 -13.5 0.17 0 91.58 0 0 1.26
55 56 24 4.78 1.76 0 -13.5 0.05 0 91.57 0 0 1.34
56 57 19 4.51 1.45 1 -13.5 0.2 0 91.58 0 0 1.28
57 58 19 4.47 1.05 1 -13.5 -0.95 0 9.68 24.68 0 1.42
58 59 20 4.27 1.65 2 -13.5 -0.21 0 90 0 0 1.18
59 60 20 4.87 1.16 1 -13.5 -0.95 0 350.9 157.86 0 1.48
60 61 21 4.52 1.87 2 -13.73 -0.08 0 0 0 0 1.48
61 62 21 4.91 1.84 1 -13.5 -0.01 0 0 0 0 1.48
62 63 22 4 2.02 1 -13.5 -0.36 0 0 31.07 0 1.48
63 64 22 1.82 2.14 1 -13.5 -0.95 0 90 0 0 1.48
64 65 23 1.73 2.3 0 -13.5 -1.79 0 90 0 41.5 1.86
65 66 23 4.54 1.55 2 -14.44 -1.46 0 14.95 23.55 0 1.48
66 67 24 5.05 1.61 0 -13.5 -0.1 0 90 0 0 0.96
67 68 24 4.49 1.69 2 -13.5 -0.28 0 25.68 0 0 1.48
68 69 19 5.07 0.8 1 -13.5 -1.68 0 0 31.07 0 1.48
69 70 19 3.54 2.36 0 -13.5 -0.23 0 91.9 0 30.29 1.3
70 71 20 5.1 1.83 0 -13.5 0.12 0 90 0 0 1.04
71 72 21 3.5 2.01 2 -13.5 0.32 0 0 31.07 0 1.48
)";

// Reads the text row by row and compares each with the entry at the same index. As the rows are
// numbered 0 to 71 in order, this also proves that a level's index equals its LevelNr, so a new
// level must be added to both tables at the same place.
TEST(LevelCollection, HoldsTheLevelTableExactly) {
  LevelCollection c;
  std::istringstream in(kTable);
  std::string line;
  size_t n = 0;
  while (std::getline(in, line)) {
    // The raw string starts with a line break, so the first line read is empty and must not count
    // as a row.
    if (line.empty()) continue;
    std::istringstream f(line);
    int level, sprite, material, scenery;
    // Kept as text and converted with strtof, so that each number is rounded to float just once.
    // The comparisons are exact, and a value such as 5.486332 must give the very same float as in
    // the collection.
    std::string w, h, px, py, pz, rx, ry, rz, s;
    f >> level >> sprite >> material >> w >> h >> scenery >> px >> py >> pz >> rx >> ry >> rz >> s;
    // Stops the test before the index below could run past the end, should the text hold more rows
    // than the collection.
    ASSERT_LT(n, c.Levels.size());
    const Level& l = c.Levels[n];
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(l.LevelNr, level);
    EXPECT_EQ(l.SpriteNr, sprite);
    EXPECT_EQ(l.Shape.materialNumber, material);
    EXPECT_FALSE(l.Shape.name.has_value());
    EXPECT_EQ(l.Shape.width, std::strtof(w.c_str(), nullptr));
    EXPECT_EQ(l.Shape.height, std::strtof(h.c_str(), nullptr));
    EXPECT_EQ(l.SceneryNr, scenery);
    EXPECT_FALSE(l.UseDefaultTransform);
    Vec3 pos{std::strtof(px.c_str(), nullptr), std::strtof(py.c_str(), nullptr), std::strtof(pz.c_str(), nullptr)};
    Vec3 rot{std::strtof(rx.c_str(), nullptr), std::strtof(ry.c_str(), nullptr), std::strtof(rz.c_str(), nullptr)};
    EXPECT_EQ(l.transformSimple.position, pos);
    EXPECT_EQ(l.transformSimple.rotation, rot);
    EXPECT_EQ(l.transformSimple.scale, std::strtof(s.c_str(), nullptr));
    ++n;
  }
  // Both counts are needed: the first catches rows lost from the text, the second catches extra
  // levels in the collection that no row was compared with.
  EXPECT_EQ(n, 72u);
  EXPECT_EQ(c.Levels.size(), 72u);
  EXPECT_TRUE(c.LevelSprites.empty());
}

TEST(LevelCollection, ALevelIsMadeWithTheDefaultPose) {
  // The same leading values as row 3 of the table. Until SetScenery is called a level has scenery
  // 0 and the default pose.
  Level l(3, 22, 1, 5, 1);
  EXPECT_TRUE(l.UseDefaultTransform);
  EXPECT_EQ(l.SceneryNr, 0);
  EXPECT_EQ(l.transformSimple, TransformSimple{});
  TransformSimple pose;
  pose.scale = 2;
  // The last argument ends up in UseDefaultTransform; passing false makes the given pose count.
  // The call returns the level itself, not a copy, so it can be chained onto the construction.
  Level& same = l.SetScenery(1, pose, false);
  EXPECT_EQ(&same, &l);
  EXPECT_EQ(l.SceneryNr, 1);
  EXPECT_EQ(l.transformSimple.scale, 2);
  EXPECT_FALSE(l.UseDefaultTransform);
}

TEST(LevelCollection, RangesCoverEveryLevel) {
  LevelCollection c;
  ASSERT_EQ(c.LevelRanges.size(), 5u);
  // Both ends belong to the range, and each range starts one after the end of the one before, so
  // no level falls between two. The last holds only 72, the number reached once level 71 is done.
  const int expected[5][2] = {{0, 21}, {22, 38}, {39, 49}, {50, 71}, {72, 72}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(c.LevelRanges[i].p1, expected[i][0]);
    EXPECT_EQ(c.LevelRanges[i].p2, expected[i][1]);
  }
  EXPECT_EQ(c.GetLastLevelNo(), 72);
  // Takes both sides of every border, for example 21 in range 0 and 22 in range 1. Numbers outside
  // the table go to the nearest range: -1 to the first, 500 to the last.
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {21, 0}, {22, 1}, {38, 1}, {39, 2},
                                       {49, 2}, {50, 3}, {71, 3}, {72, 4}, {500, 4}};
  for (auto [level, range] : cases) EXPECT_EQ(c.GetRange(level), range) << level;

  // The last level number depends on the ranges, so without them there is no answer and the call
  // throws instead of returning a made-up number.
  c.LevelRanges.clear();
  EXPECT_THROW(c.GetLastLevelNo(), std::logic_error);
}

TEST(LevelCollection, RandomLevelsCoverEveryLevelButNeverThePastEnd) {
  LevelCollection c;
  // The fixed seed makes every run draw the same sequence, so a failure can be repeated.
  Random random(12345);
  std::set<int> seen;
  // Spread evenly, 20000 draws give each of the 72 levels about 278 hits, so a level missing from
  // the set points to one that cannot be drawn rather than to bad luck.
  for (int i = 0; i < 20000; ++i) {
    int level = c.GetRandom(random);
    ASSERT_GE(level, 0);
    ASSERT_LE(level, 71);
    seen.insert(level);
  }
  EXPECT_EQ(seen.size(), 72u);
}

TEST(LevelCollection, SilhouetteNumbersFitTheSilhouetteList) {
  LevelCollection c;
  // A multiset keeps repeats, which the counts below rely on.
  std::multiset<int> sprites;
  for (const Level& l : c.Levels) sprites.insert(l.SpriteNr);
  // The numbers add up: 0 to 75 are 76 silhouettes, less these 6 unused ones leaves 70, and two
  // used twice make the 72 levels.
  for (int missing : {2, 14, 15, 16, 17, 20}) EXPECT_EQ(sprites.count(missing), 0u) << missing;
  // Levels 20 and 45 share silhouette 31, and levels 19 and 37 share 48, so a silhouette number
  // does not identify a level.
  EXPECT_EQ(sprites.count(31), 2u);
  EXPECT_EQ(sprites.count(48), 2u);
  // The set is sorted, so its last element is the largest number. A silhouette list therefore
  // needs at least 76 entries to serve every level.
  EXPECT_EQ(*sprites.rbegin(), 75);
  EXPECT_EQ(*sprites.begin(), 0);
}

}  // namespace
}  // namespace qh
