// A fixed sequence of cuts with every tool kind in every view, compared bit for bit with the
// profiles the cut gave when the sequence was recorded: changes to how the cut is computed
// must leave what it cuts exactly as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>

#include "CuttingFixture.h"

using namespace qh;
using namespace qh::testing;

namespace {

// A generator of our own, so that the sequence is the same with every standard library.
struct Lcg {
  uint64_t s = 0x2545F4914F6CDD1Dull;
  float Next() {  // 0 .. 1
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(s >> 40) / static_cast<float>(1 << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

uint64_t Fnv(uint64_t h, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  for (int i = 0; i < 4; ++i) {
    h ^= (bits >> (8 * i)) & 0xffu;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

class CutSequence : public CuttingFixture {
 protected:
  Vec3 ToolPositionFor(Vec2 tip) const {
    const float w = tool->width, h = tool->height;
    if (tool->ToolOrientation == CuttingOrientation::Front) return {tip.x - w / 2, tip.y - h, 0};
    return {tip.x + h, tip.y - w / 2, 0};
  }
  uint64_t Hash(uint64_t h) const {
    for (const auto* list : {profile->Points.get(), profile->OrientatedPoints.get()}) {
      h = Fnv(h, static_cast<float>(list->size()));
      for (const auto& p : *list) h = Fnv(Fnv(h, p->position.x), p->position.y);
    }
    return h;
  }
};

TEST_F(CutSequence, ProfilesMatchTheRecordedOnes) {
  // One hash over the profile after every frame of each (view, kind) stroke series.
  const uint64_t expected[3][6] = {
      {0xe1ea26b866d9c6b1ull, 0xc3c5760436bb570dull, 0xc1132d2c0a1d7f95ull, 0xafd7a9334d67afc9ull,
       0xd9d2fce65b0f5071ull, 0xd540656f1451c8adull},
      {0x249b14ab0a76c7c1ull, 0xd34f1b72e431b529ull, 0x1d638ef6a6e99771ull, 0x60856a8e2ff780c9ull,
       0x99d33558fe660655ull, 0xd8eb2f55a19b3b5dull},
      {0x09cc18931ea87982ull, 0x4a7ad2a1b200ad17ull, 0x237007f0ddbd8c13ull, 0x6d3167542a192ec9ull,
       0xa0f1137c07481b58ull, 0x2b778ae7e8968cfdull},
  };

  Lcg rng;
  std::ostringstream got;
  got << std::hex;
  bool same = true;
  const CuttingOrientation views[] = {CuttingOrientation::Front, CuttingOrientation::Right, CuttingOrientation::Left};
  const ToolTypeEnum kinds[] = {ToolTypeEnum::Narrow, ToolTypeEnum::Right,     ToolTypeEnum::Left,
                                ToolTypeEnum::Round,  ToolTypeEnum::Sandpaper, ToolTypeEnum::Double};
  for (int v = 0; v < 3; ++v) {
    profile->Width = 5;
    profile->Height = 2;
    profile->GenerateStartPoints(5);
    profile->ChangeOrientation(views[v]);
    tool->ChangeOrientation(views[v]);
    got << "{";
    for (int k = 0; k < 6; ++k) {
      tool->ChangeTool(Tool::ToolTypeName(kinds[k]));
      tool->ChangeToolPosition(tool->transform().localPosition(), 0);
      const bool front = views[v] == CuttingOrientation::Front;
      // Strokes into the mantle (front) or the right end face (sides), a little deeper each.
      Vec2 tip = front ? Vec2{rng.Range(0.5f, 4.5f), -2.3f} : Vec2{5.4f, rng.Range(-1.8f, -0.2f)};
      tool->transform().SetPosition(ToolPositionFor(tip));
      tool->lastPosition = tool->transform().position();
      uint64_t h = 14695981039346656037ull;
      engine.time.fixedDeltaTime = 0.02f;
      for (int frame = 0; frame < 60; ++frame) {
        const Vec2 d = front ? Vec2{rng.Range(-0.15f, 0.15f), rng.Range(-0.01f, 0.04f)}
                             : Vec2{rng.Range(-0.04f, 0.01f), rng.Range(-0.15f, 0.15f)};
        tip = tip + d;
        tool->transform().SetPosition(ToolPositionFor(tip));
        engine.Frame(0.02f);
        h = Hash(h);
      }
      got << "0x" << h << "ull" << (k < 5 ? ", " : "");
      if (h != expected[v][k]) same = false;
    }
    got << "},\n";
  }
  EXPECT_TRUE(same) << got.str();
}
