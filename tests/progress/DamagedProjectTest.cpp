// Project files as they come off a disk that filled up, a copy cut short or a hand-edited file:
// random damage to a real project. A damaged file loads whole or not at all, and what loads is a
// piece the game can build, store and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "profile/WoodProfile.h"
#include "progress/FormCompare.h"
#include "progress/ProgressFixture.h"
#include "progress/WoodProfileRepresentation.h"

namespace qh {
namespace {

WoodProfileRepresentation Turned() {
  WoodProfileRepresentation r;
  r.MaterialNumber = 5;
  r.Width = 4.5f;
  r.Height = 1.25f;
  r.Points = {{0, 0}, {0, -1.25f}};
  for (int i = 1; i < 40; ++i) {
    const float x = 4.5f * static_cast<float>(i) / 40;
    r.Points.push_back({x, -1.25f + 0.4f * static_cast<float>((i * 7) % 5) / 5});
  }
  r.Points.push_back({4.5f, -1.0f});
  r.Points.push_back({4.5f, 0});
  r.TransformSimple.position = {1, 2, 3};
  r.TransformSimple.rotation = {10, 20, 30};
  r.TransformSimple.scale = 1.5f;
  r.SceneryNr = 1;
  r.Name = "20240131_004";
  return r;
}

// One kind of damage at a random place.
std::string Damage(const std::string& bytes, Random& rnd) {
  std::string m = bytes;
  const int at = rnd.Range(0, static_cast<int>(m.size()));
  const auto pos = static_cast<size_t>(at);
  switch (rnd.Range(0, 6)) {
    case 0:  // cut short
      m.resize(pos);
      break;
    case 1:  // one byte changed
      m[pos] = static_cast<char>(rnd.Range(0, 256));
      break;
    case 2:  // a run lost
      m.erase(pos, static_cast<size_t>(rnd.Range(1, 40)));
      break;
    case 3:  // a run doubled
      m.insert(pos, m.substr(pos, static_cast<size_t>(rnd.Range(1, 80))));
      break;
    case 4: {  // a digit becomes another character a number may hold
      static const char kNumberish[] = "0123456789-+.eE ,";
      m[pos] = kNumberish[rnd.Range(0, static_cast<int>(sizeof kNumberish - 1))];
      break;
    }
    default:  // zeros from a block never written
      m.replace(pos, std::min<size_t>(m.size() - pos, 64), std::string(64, '\0'));
      break;
  }
  return m;
}

using DamagedProject = testing::ProgressFixture;

TEST_F(DamagedProject, FilesLoadWholeOrNotAtAll) {
  FileSystem::CreateDirectories(projectsDir());
  const std::string bytes = Turned().ToXml();
  const std::vector<Vec2> target = Turned().Points;
  WoodProfileRepresentation untouched;
  untouched.Name = "untouched";
  Random rnd(2024);
  int loaded = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::string damaged = Damage(bytes, rnd);
    std::ofstream(projectsDir() + "/d.xml", std::ios::binary | std::ios::trunc) << damaged;  // no flush to disk
    WoodProfileRepresentation r = untouched;
    try {
      r.LoadPieceFromFile("d.xml");
    } catch (const std::exception&) {
      ASSERT_EQ(r, untouched) << "a failed load changed the record, round " << round;
      continue;
    }
    ++loaded;
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(r.PieceFault(), "");
    if (r.Name) {
      EXPECT_NO_THROW(WoodProfileRepresentation::ValidateName(*r.Name));
    }
    // What loads is stored and read back as it is.
    EXPECT_EQ(WoodProfileRepresentation::FromXml(r.ToXml(), "again"), r);
    // And it is a piece: built into a profile and scored without fault.
    WoodProfile piece;
    r.SetWoodProfile(piece);
    ASSERT_TRUE(piece.Points);
    EXPECT_EQ(piece.Points->size(), r.Points.size());
    const float distance = FormCompare::CompareTwoWoodProfilesPoints(piece.GetProfilePoints(false), target);
    EXPECT_TRUE(std::isfinite(distance) && distance >= 0) << distance;
  }
  // Damage to the text between the numbers leaves many files readable: both ways were taken.
  EXPECT_GT(loaded, 100);
  EXPECT_LT(loaded, 1400);
}

}  // namespace
}  // namespace qh
