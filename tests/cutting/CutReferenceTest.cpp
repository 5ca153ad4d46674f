// The cut as it was first written, over the whole profile every frame: simplify everything,
// SetData over every list, rebuild Points and the orientation list whole. The game's cut
// takes shortcuts around that work; random sweeps with every tool in every view must give
// the same profile bit for bit, segment data and links included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "CuttingFixture.h"
#include "geometry/PointsReduction.h"

using namespace qh;
using namespace qh::testing;

namespace {

constexpr float kDropAbove = 10;

ProfilePointPtr NewPoint(Vec2 p) { return std::make_shared<WoodProfilePoint>(p); }

void SetOrientationPointsWhole(WoodProfile& profile) {
  if (profile.Orientation == CuttingOrientation::Left) {
    ProfilePointList mirrored;
    for (auto it = profile.Points->rbegin(); it != profile.Points->rend(); ++it) {
      auto p = NewPoint({profile.Width - (*it)->position.x, (*it)->position.y});
      p->isVertical = (*it)->isVertical;
      mirrored.push_back(std::move(p));
    }
    if (!profile.OrientatedPoints || profile.OrientatedPoints == profile.Points)
      profile.OrientatedPoints = std::make_shared<ProfilePointList>(std::move(mirrored));
    else
      *profile.OrientatedPoints = std::move(mirrored);
  } else {
    profile.OrientatedPoints = std::make_shared<ProfilePointList>(*profile.Points);
  }
  WoodProfilePoint::SetData(*profile.OrientatedPoints);
  profile.UpdateMaxMinPoints();
}

float AxisX(const WoodProfilePoint& p) { return p.isVertical ? p.position.x : -p.b / p.a; }

template <class Base>
class WholeProfileCut : public Base {
 public:
  void Cut() override {
    if (!this->Tool || this->Tool->points.empty() || !this->Profile || this->Profile->Points->empty()) return;
    WoodProfile& profile = *this->Profile;
    const std::vector<Vec2> toolPoints =
        this->Tool->GetToolPointsToProfile(this->Tool->GetToolPoints(false, true), profile);
    int32_t fromPoint = -1, toPoint = -1;
    ProfilePointList run =
        this->GetInterestingPointsOfProfile(*profile.OrientatedPoints, toolPoints, fromPoint, toPoint);
    if (fromPoint < 0 || toPoint < 0) return;
    this->AddVirtualPoints(run, fromPoint, toPoint);
    ProfilePointList newPoints;
    for (Vec2 p : this->GeneratePointsModifiedByTool(run, toolPoints)) newPoints.push_back(NewPoint(p));
    this->AddModifiedPointsToProfile(newPoints, fromPoint, toPoint);
    profile.OrientatedPoints = DeleteNotNecessaryPoints(*profile.OrientatedPoints);
    WoodProfilePoint::SetData(*profile.OrientatedPoints);
    if (CheckCutBigBlock()) WoodProfilePoint::SetData(*profile.OrientatedPoints);
    auto points = std::make_shared<ProfilePointList>();
    const ProfilePointList& oriented = *profile.OrientatedPoints;
    if (profile.Orientation == CuttingOrientation::Left) {
      for (auto it = oriented.rbegin(); it != oriented.rend(); ++it)
        if (!(*it)->isVirtual && (*it)->position.y < kDropAbove)
          points->push_back(NewPoint({profile.Width - (*it)->position.x, (*it)->position.y}));
    } else {
      for (const ProfilePointPtr& p : oriented)
        if (!p->isVirtual && p->position.y < kDropAbove) points->push_back(p);
    }
    profile.Points = points;
    SetOrientationPointsWhole(profile);
  }

  ProfilePointListPtr DeleteNotNecessaryPoints(const ProfilePointList& points) override {
    std::vector<Vec2> positions;
    for (const ProfilePointPtr& p : points) positions.push_back(p->position);
    const Vec2ListPtr reduced = DouglasPeuckerPointsReduction().ReducePoints(std::make_shared<Vec2List>(positions));
    std::vector<size_t> kept;
    for (size_t i = 0, j = 0; i < positions.size() && j < reduced->size(); ++i)
      if (std::memcmp(&positions[i], &(*reduced)[j], sizeof(Vec2)) == 0) {
        kept.push_back(i);
        ++j;
      }
    cutcore::KeepOutlineSimple(positions, kept);
    auto list = std::make_shared<ProfilePointList>();
    for (size_t a = 0; a < kept.size(); ++a) {
      const ProfilePointPtr& p = points[kept[a]];
      const WoodProfilePoint* next = p->nextPoint.get();
      const bool same = a + 1 < kept.size() ? !next || next->position == positions[kept[a + 1]] : !next;
      list->push_back(same ? p : NewPoint(p->position));
    }
    return list;
  }

  bool CheckCutBigBlock() override {
    ProfilePointList& pts = *this->Profile->OrientatedPoints;
    const auto count = static_cast<int32_t>(pts.size());
    int32_t toPoint = -1, fromPoint = -1;
    for (int32_t i = 0; i < count; ++i)
      if (pts[static_cast<size_t>(i)]->position.y > 0) {
        if (toPoint < 0) toPoint = i;
        fromPoint = i;
      }
    if (toPoint < 0) return false;
    const float left = this->getMaterialWeight(0, toPoint);
    const float right = this->getMaterialWeight(fromPoint, count - 1);
    auto moveAnew = [&pts](int32_t i, Vec2 to) { pts[static_cast<size_t>(i)] = NewPoint(to); };
    if (left > right) {
      moveAnew(toPoint, {AxisX(*pts[static_cast<size_t>(toPoint - 1)]), 0});
      pts.erase(pts.begin() + toPoint + 1, pts.end());
      return true;
    }
    if (fromPoint < count - 1) {
      moveAnew(fromPoint, {AxisX(*pts[static_cast<size_t>(fromPoint)]), 0});
      pts.erase(pts.begin(), pts.begin() + fromPoint);
      return true;
    }
    int32_t lastWood = -1;
    for (int32_t i = count - 1; i >= 0; --i)
      if (!(pts[static_cast<size_t>(i)]->position.y > 0)) {
        lastWood = i;
        break;
      }
    if (lastWood < 0) {
      const Vec2 a{pts.front()->position.x, 0}, b{pts.back()->position.x, 0};
      pts = {NewPoint(a), NewPoint(b)};
      return true;
    }
    moveAnew(lastWood + 1, {AxisX(*pts[static_cast<size_t>(lastWood)]), 0});
    pts.erase(pts.begin() + lastWood + 2, pts.end());
    WoodProfilePoint::SetData(pts);
    CheckCutBigBlock();
    return true;
  }
};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Vec2 a, Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

// Empty when both profiles hold the same values; otherwise the first difference.
std::string Difference(const WoodProfile& got, const WoodProfile& want) {
  std::ostringstream o;
  o.precision(9);
  auto lists = [](const WoodProfile& p) { return std::make_pair(p.Points.get(), p.OrientatedPoints.get()); };
  const auto [gp, go] = lists(got);
  const auto [wp, wo] = lists(want);
  const std::pair<const ProfilePointList*, const ProfilePointList*> pairs[] = {{gp, wp}, {go, wo}};
  for (int l = 0; l < 2; ++l) {
    const ProfilePointList &g = *pairs[l].first, &w = *pairs[l].second;
    const char* name = l == 0 ? "Points" : "OrientatedPoints";
    if (g.size() != w.size()) {
      o << name << ": " << g.size() << " points, want " << w.size();
      return o.str();
    }
    for (size_t i = 0; i < g.size(); ++i) {
      const WoodProfilePoint &a = *g[i], &b = *w[i];
      const bool linked = a.nextPoint != nullptr;
      if (!SameBits(a.position, b.position) || !SameBits(a.a, b.a) || !SameBits(a.b, b.b) ||
          a.isVertical != b.isVertical || a.isVirtual != b.isVirtual || linked != (b.nextPoint != nullptr) ||
          (linked && !SameBits(a.nextPoint->position, b.nextPoint->position))) {
        o << name << "[" << i << "] (" << a.position.x << ", " << a.position.y << ") a " << a.a << " b " << a.b
          << " vertical " << a.isVertical << " linked " << linked << ", want (" << b.position.x << ", "
          << b.position.y << ") a " << b.a << " b " << b.b << " vertical " << b.isVertical << " linked "
          << (b.nextPoint != nullptr);
        return o.str();
      }
      // A list that SetData ran over links each point to the very next object.
      const bool setData = l == 1 || got.Orientation != CuttingOrientation::Left;
      if (setData && i + 1 < g.size() && a.nextPoint != g[i + 1]) {
        o << name << "[" << i << "] is not linked to the point after it";
        return o.str();
      }
    }
  }
  const bool shared = got.Orientation != CuttingOrientation::Left;
  for (size_t i = 0; i < gp->size(); ++i)
    if (((*gp)[i] == (*go)[i]) != shared) return "OrientatedPoints and Points share the wrong points";
  if (!SameBits(got.MinGlX, want.MinGlX) || !SameBits(got.MaxGlX, want.MaxGlX) || !SameBits(got.MaxGlY, want.MaxGlY))
    return "extremes differ";
  return {};
}

}  // namespace

class CutAgainstWholeProfile : public CuttingFixture {
 protected:
  void SetUp() override {
    CuttingFixture::SetUp();
    reference = scene->CreateObject("Reference")->AddComponent<WoodProfile>();
    reference->Start();
    refChisel.Tool = tool;
    refChisel.Profile = reference;
    refSand.Tool = tool;
    refSand.Profile = reference;
  }

  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  bool Chance(float p) { return Uniform(0, 1) < p; }

  Vec3 ToolPositionFor(Vec2 tip) const {
    const float w = tool->width, h = tool->height;
    if (tool->ToolOrientation == CuttingOrientation::Front) return {tip.x - w / 2, tip.y - h, 0};
    return {tip.x + h, tip.y - w / 2, 0};
  }
  Vec2 RandomTip() {
    const float W = profile->Width, H = profile->Height;
    if (tool->ToolOrientation == CuttingOrientation::Front) return {Uniform(-1, W + 1), Uniform(-H - 0.6f, 0.8f)};
    return {Uniform(W - 2, W + 0.8f), Uniform(-H - 0.8f, 0.8f)};
  }

  // A blank, or a turned piece of many points (long profiles are where the shortcuts pay).
  void NewPiece() {
    const float W = Uniform(2.5f, 6), H = Uniform(0.8f, 2.5f);
    std::vector<Vec2> shape;
    if (Chance(0.3f)) {
      for (int i = 0; i < 5; ++i) shape.push_back({0, -H * static_cast<float>(i) / 5});
      const int mantle = std::uniform_int_distribution<int>(5, 400)(rng);
      const float f = Uniform(1, 9), depth = Uniform(0, 0.3f) * H;
      for (int i = 0; i < mantle; ++i) {
        const float x = W * static_cast<float>(i) / static_cast<float>(mantle - 1);
        shape.push_back({x, -H + depth * (1 + std::sin(f * x)) / 2});
      }
      for (int i = 1; i <= 5; ++i) shape.push_back({W, -H * static_cast<float>(5 - i) / 5});
    }
    for (WoodProfile* p : {profile, reference}) {
      p->Width = W;
      p->Height = H;
      if (shape.empty())
        p->GenerateStartPoints(5);
      else
        p->ReplaceAllPoints(shape);
    }
  }
  void Orient(CuttingOrientation o) {
    profile->ChangeOrientation(o);
    reference->ChangeOrientation(o);
    tool->ChangeOrientation(o);
    tool->transform().SetPosition(ToolPositionFor(RandomTip()));
    tool->lastPosition = tool->transform().position();
  }

  // One frame of the same tool motion cut into both profiles.
  void CutBoth(ToolTypeEnum kind) {
    const float dt = Chance(0.5f) ? 0.02f : 0.4f;
    sandpaper.fixedDeltaTime = refSand.fixedDeltaTime = dt;
    const Vec3 from = tool->lastPosition;
    CuttingByTool& cut = kind == ToolTypeEnum::Sandpaper ? static_cast<CuttingByTool&>(sandpaper) : chisel;
    CuttingByTool& ref = kind == ToolTypeEnum::Sandpaper ? static_cast<CuttingByTool&>(refSand) : refChisel;
    cut.Cut();
    tool->lastPosition = from;
    ref.Cut();
  }

  std::string Sweep(ToolTypeEnum kind, int steps) {
    tool->ChangeTool(Tool::ToolTypeName(kind));
    tool->ChangeToolPosition(tool->transform().localPosition(), 0);
    Orient(static_cast<CuttingOrientation>(std::uniform_int_distribution<int>(0, 2)(rng)));
    NewPiece();
    Vec2 tip = RandomTip();
    for (int step = 0; step < steps; ++step) {
      if (profile->Points->size() < 3 || Chance(0.01f)) NewPiece();
      if (Chance(0.02f)) Orient(static_cast<CuttingOrientation>(std::uniform_int_distribution<int>(0, 2)(rng)));
      const float r = Uniform(0, 1);
      if (r < 0.05f) {
        tip = RandomTip();
        tool->transform().SetPosition(ToolPositionFor(tip));
        tool->lastPosition = tool->transform().position();
      } else {
        // Mostly steady strokes along the piece, as a player turns it.
        const float len = Chance(0.1f) ? 0.5f : 0.06f;
        tip = tip + Vec2{Uniform(-len, len), Uniform(-len, len * 0.6f)};
      }
      tool->transform().SetPosition(ToolPositionFor(tip));
      CutBoth(kind);
      const std::string d = Difference(*profile, *reference);
      if (!d.empty()) {
        std::ostringstream o;
        o << Tool::ToolTypeName(kind) << " view " << static_cast<int>(profile->Orientation) << " step " << step
          << ": " << d;
        return o.str();
      }
    }
    return {};
  }

  WoodProfile* reference = nullptr;
  WholeProfileCut<CuttingByTool> refChisel;
  WholeProfileCut<CuttingBySandpaper> refSand;
  std::mt19937 rng;
};

TEST_F(CutAgainstWholeProfile, RandomSweepsGiveTheSameProfileBitForBit) {
  const ToolTypeEnum kinds[] = {ToolTypeEnum::Narrow, ToolTypeEnum::Right,     ToolTypeEnum::Left,
                                ToolTypeEnum::Round,  ToolTypeEnum::Sandpaper, ToolTypeEnum::Double};
  for (uint32_t seed = 1; seed <= 4; ++seed)
    for (ToolTypeEnum kind : kinds) {
      rng.seed(seed * 7919u + static_cast<uint32_t>(kind));
      const std::string err = Sweep(kind, 400);
      ASSERT_TRUE(err.empty()) << "seed " << seed << ": " << err;
    }
}

TEST(SimplifyMemo, KeepsWhatTheWholeSplitKeepsAfterEveryKindOfEdit) {
  // Chains of edits as cuts make them (a stretch replaced, points dropped or added, an end
  // moved), each on what the last simplification kept, now and then an unrelated profile.
  // Grid positions give equal distances, where the first point must win.
  std::mt19937 rng(20261225);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  auto count = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  auto profile = [&] {
    const int n = count(12, 300);
    const bool grid = count(0, 1) == 1;
    const float f = uniform(0.5f, 20);
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
      const float x = static_cast<float>(i) * 0.05f;
      float y = -1 + 0.3f * std::sin(f * x) + (count(0, 9) == 0 ? uniform(-0.01f, 0.01f) : 0.0f);
      if (grid) y = std::round(y * 64) / 64;
      p.push_back({x, y});
    }
    if (count(0, 4) == 0) p.insert(p.end(), 3, p[5]);  // a tail repeating the first middle point
    return p;
  };
  for (int chain = 0; chain < 60; ++chain) {
    cutcore::SimplifyMemo memo;
    std::vector<Vec2> p = profile();
    for (int edit = 0; edit < 40; ++edit) {
      const std::vector<size_t> want = cutcore::Simplify(p);
      const std::vector<size_t> got = cutcore::Simplify(p, &memo);
      ASSERT_EQ(got, want) << "chain " << chain << " edit " << edit << " of " << p.size() << " points";
      // The split itself, not just what it kept, is the one a fresh run finds: the next edit
      // relies on it.
      cutcore::SimplifyMemo fresh;
      cutcore::Simplify(p, &fresh);
      ASSERT_EQ(memo.kept.size(), fresh.kept.size());
      ASSERT_EQ(std::memcmp(memo.kept.data(), fresh.kept.data(), memo.kept.size() * sizeof(Vec2)), 0);
      ASSERT_EQ(memo.back, fresh.back) << "chain " << chain << " edit " << edit;
      ASSERT_EQ(memo.ahead, fresh.ahead) << "chain " << chain << " edit " << edit;
      ASSERT_EQ(memo.rightSplit, fresh.rightSplit) << "chain " << chain << " edit " << edit;
      ASSERT_EQ(memo.leftSplit, fresh.leftSplit) << "chain " << chain << " edit " << edit;
      ASSERT_EQ(memo.rootSplit, fresh.rootSplit) << "chain " << chain << " edit " << edit;
      std::vector<Vec2> next;
      for (size_t i : want) next.push_back(p[i]);
      if (count(0, 15) == 0) next = profile();
      const int n = static_cast<int>(next.size());
      const int at = count(0, n - 1), len = std::min(count(0, 6), n - at);
      std::vector<Vec2> stretch;
      const int add = count(0, 8);
      for (int k = 0; k < add; ++k) {
        const Vec2 base = next[static_cast<size_t>(std::min(at + k / 2, n - 1))];
        Vec2 q{base.x + uniform(-0.03f, 0.03f), base.y + uniform(-0.3f, 0.3f)};
        if (count(0, 3) == 0) q = next[static_cast<size_t>(count(0, n - 1))];  // an old position again
        stretch.push_back(q);
      }
      next.erase(next.begin() + at, next.begin() + at + len);
      next.insert(next.begin() + at, stretch.begin(), stretch.end());
      if (next.size() < 2) next = profile();
      p = std::move(next);
    }
  }
}
