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
#include "geometry/MathPoints.h"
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
    auto moveAnew = [&pts](int32_t i, Vec2 to) { pts.edit(static_cast<size_t>(i)) = NewPoint(to); };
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

// Every value of every point of a list, bit for bit; empty for none.
std::string Values(const ProfilePointListPtr& list) {
  std::string out;
  if (!list) return out;
  auto add = [&out](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
  for (const ProfilePointPtr& p : *list) {
    add(&p->position, sizeof p->position);
    add(&p->a, sizeof p->a);
    add(&p->b, sizeof p->b);
    out += static_cast<char>(p->isVertical * 1 + p->isVirtual * 2 + (p->nextPoint != nullptr) * 4);
    if (p->nextPoint) add(&p->nextPoint->position, sizeof(Vec2));
  }
  return out;
}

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
      // Now and then someone else holds the lists through the cut (a preview sharing Points,
      // a frame-old reference), or a point of both profiles is swapped for a new one at the
      // same place behind the cut's back.
      ProfilePointListPtr heldPoints, heldOriented;
      if (Chance(0.04f)) heldPoints = profile->Points;
      if (Chance(0.02f)) heldOriented = profile->OrientatedPoints;
      if (Chance(0.02f) && profile->OrientatedPoints->size() == reference->OrientatedPoints->size()) {
        const size_t at = std::uniform_int_distribution<size_t>(0, profile->OrientatedPoints->size() - 1)(rng);
        // Now and then the new point lies a little elsewhere: what the cut remembered of the
        // lists no longer describes them.
        const Vec2 nudge = Chance(0.3f) ? Vec2{Uniform(-0.01f, 0.01f), Uniform(-0.01f, 0.01f)} : Vec2{0, 0};
        // Seen from the left Points holds points of its own: sometimes one of those is new.
        const bool mirror = profile->Orientation == CuttingOrientation::Left && Chance(0.5f);
        for (WoodProfile* p : {profile, reference}) {
          if (mirror) {
            ProfilePointPtr& m = p->Points->edit(std::min(at, p->Points->size() - 1));
            m = std::make_shared<WoodProfilePoint>(m->position + nudge);
            continue;
          }
          ProfilePointPtr& q = p->OrientatedPoints->edit(at);
          q = std::make_shared<WoodProfilePoint>(q->position + nudge);
          // Outside the Left view both lists hold the same points.
          if (p->Orientation != CuttingOrientation::Left && p->Points->size() > at) p->Points->edit(at) = q;
          WoodProfilePoint::SetData(*p->OrientatedPoints);
        }
      }
      if (Chance(0.02f)) {
        // Or one list is refilled whole where it is (assigned), one point in it a new one
        // and now and then a little elsewhere.
        const bool points = Chance(0.5f), byCopy = Chance(0.5f);
        const size_t at = std::uniform_int_distribution<size_t>(0, profile->Points->size() - 1)(rng);
        const Vec2 nudge = Chance(0.5f) ? Vec2{Uniform(-0.01f, 0.01f), Uniform(-0.01f, 0.01f)} : Vec2{0, 0};
        for (WoodProfile* p : {profile, reference}) {
          // Outside the Left view both lists hold the same points, so both are refilled.
          const bool left = p->Orientation == CuttingOrientation::Left;
          ProfilePointList& list = points || !left ? *p->Points : *p->OrientatedPoints;
          ProfilePointList refill = list;
          const size_t i = std::min(at, refill.size() - 1);
          refill.edit(i) = std::make_shared<WoodProfilePoint>(refill[i]->position + nudge);
          if (!left) *p->OrientatedPoints = refill;
          if (byCopy)
            list = refill;
          else
            list = std::move(refill);
          WoodProfilePoint::SetData(*p->OrientatedPoints);
        }
      }
      const std::string wasPoints = Values(heldPoints), wasOriented = Values(heldOriented);
      CutBoth(kind);
      // What they see stays as it was: the points, and the lines of those the cut kept.
      if (Values(heldPoints) != wasPoints || Values(heldOriented) != wasOriented)
        return "a list held elsewhere changed with the cut";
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
    if (count(0, 4) == 0) p.insert(p.end() - 5, 3, p[5]);  // the same where the first chord would end
    return p;
  };
  auto flat = [](int n, int bump) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) p.push_back({static_cast<float>(i) * 0.05f, i == bump ? -0.9f : -1.0f});
    return p;
  };
  // The first chord loses the point that split it to a cut and splits no more.
  for (const int bump : {20, 8}) {
    cutcore::SimplifyMemo memo;
    cutcore::Simplify(flat(40, bump), &memo);
    const std::vector<Vec2> cut = flat(40, -1);
    cutcore::SimplifyMemo fresh;
    ASSERT_EQ(cutcore::Simplify(cut, &memo), cutcore::Simplify(cut, &fresh)) << "bump at " << bump;
    EXPECT_EQ(memo.rootSplit, fresh.rootSplit) << "bump at " << bump;
    EXPECT_EQ(memo.rightSplit, fresh.rightSplit) << "bump at " << bump;
    EXPECT_EQ(memo.leftSplit, fresh.leftSplit) << "bump at " << bump;
  }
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
      ASSERT_TRUE(memo.kept.empty() ||
                  std::memcmp(memo.kept.data(), fresh.kept.data(), memo.kept.size() * sizeof(Vec2)) == 0);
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
      // Now and then the first chord's end and points before it come to repeat its start.
      if (next.size() > 12 && count(0, 9) == 0) next.insert(next.end() - 5, count(1, 3), next[5]);
      if (next.size() < 2) next = profile();
      p = std::move(next);
    }
  }
}

namespace {

// The crossing search and the self-crossing checks as first written: every pair of segments.
bool MeetWithinRoundingPlain(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2& P) {
  const Vec2 s1 = p1 - p0, s2 = p3 - p2;
  const float den = s1.x * s2.y - s1.y * s2.x;
  const float t = ((p0.y - p2.y) * s2.x - (p0.x - p2.x) * s2.y) / den;
  if (!(t >= -0.000001f && t <= 1 + 0.000001f)) return false;
  const float u = (s1.x * (p0.y - p2.y) - s1.y * (p0.x - p2.x)) / den;
  if (!(u >= -0.000001f && u <= 1 + 0.000001f)) return false;
  P = p0 + s1 * std::clamp(t, 0.0f, 1.0f);
  return true;
}

CrossPointList CrossPointsPlain(const std::vector<Vec2>& run, const std::vector<Vec2>& tool) {
  CrossPointList result;
  for (size_t i = 0; i + 1 < run.size(); ++i) {
    const Vec2 a = run[i], b = run[i + 1];
    for (size_t j = 0; j + 1 < tool.size(); ++j) {
      Vec2 P;
      if (!MeetWithinRoundingPlain(tool[j], tool[j + 1], a, b, P)) continue;
      P.x = std::clamp(P.x, std::min(a.x, b.x), std::max(a.x, b.x));
      P.y = std::clamp(P.y, std::min(a.y, b.y), std::max(a.y, b.y));
      if (std::none_of(result.begin(), result.end(), [P](const CrossPoint& c) { return c.p2 == P; }))
        result.push_back({static_cast<int32_t>(j), P, static_cast<int32_t>(i), true});
    }
  }
  return result;
}

double Det(Vec2 p, Vec2 q, Vec2 r) {
  return (double(q.x) - p.x) * (double(r.y) - p.y) - (double(q.y) - p.y) * (double(r.x) - p.x);
}
bool Opposite(double u, double v, double eps) { return (u > eps && v < -eps) || (u < -eps && v > eps); }
bool CrossPlain(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2, double eps) {
  return Opposite(Det(b1, b2, a1), Det(b1, b2, a2), eps) && Opposite(Det(a1, a2, b1), Det(a1, a2, b2), eps);
}

bool LaidPartCrossesPlain(const std::vector<Vec2>& p, const std::vector<uint8_t>& laid) {
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (!laid[i]) continue;
    for (size_t j = 0; j + 1 < p.size(); ++j)
      if ((j + 1 < i || j > i + 1) && CrossPlain(p[i], p[i + 1], p[j], p[j + 1], 1e-7)) return true;
  }
  return false;
}

bool CutAwaySliversPlain(std::vector<Vec2>& run) {
  for (size_t guard = run.size(); guard > 0; --guard) {
    size_t i = 0, j = 0;
    for (size_t a = 0; a + 1 < run.size() && !j; ++a)
      for (size_t b = a + 2; b + 1 < run.size(); ++b)
        if (CrossPlain(run[a], run[a + 1], run[b], run[b + 1], 0)) {
          i = a;
          j = b;
          break;
        }
    if (!j) return true;
    const Vec2 p = run[i], r = run[i + 1] - p, q = run[j], t = run[j + 1] - q;
    const double den = double(r.x) * t.y - double(r.y) * t.x;
    const double u = ((double(q.x) - p.x) * t.y - (double(q.y) - p.y) * t.x) / den;
    const Vec2 X{static_cast<float>(p.x + u * r.x), static_cast<float>(p.y + u * r.y)};
    double area = 0, length = 0;
    Vec2 prev = X;
    for (size_t k = i + 1; k <= j + 1; ++k) {
      const Vec2 c = k <= j ? run[k] : X;
      area += double(prev.x) * c.y - double(c.x) * prev.y;
      length += Vec2::Distance(prev, c);
      prev = c;
    }
    if (std::fabs(area / 2) > 0.001f * length / 2) return true;
    run.erase(run.begin() + static_cast<std::ptrdiff_t>(i + 1), run.begin() + static_cast<std::ptrdiff_t>(j + 1));
    run.insert(run.begin() + static_cast<std::ptrdiff_t>(i + 1), X);
  }
  return false;
}

bool SameCrossings(const CrossPointList& a, const CrossPointList& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].p1 != b[i].p1 || a[i].p3 != b[i].p3 || !SameBits(a[i].p2, b[i].p2)) return false;
  return true;
}

// Polylines as cuts leave them, and the awkward company of segments along, beside and
// through one another: copies slid along their own line (near or far), nudged sideways by a
// hair, sharing an end, all turned by an angle whose sine and cosine round.
struct AwkwardSegments {
  std::mt19937 rng;
  explicit AwkwardSegments(uint32_t seed) : rng(seed) {}
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  int Count(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

  std::vector<Vec2> Run() {
    std::vector<Vec2> p;
    Vec2 at{Uniform(-1, 4), Uniform(-3, 0)};
    const int n = Count(2, 24);
    for (int i = 0; i < n; ++i) {
      p.push_back(at);
      switch (Count(0, 5)) {
        case 0: at.y += Uniform(-0.5f, 0.5f); break;                  // a wall
        case 1: at.x += Uniform(0.01f, 0.3f); break;                  // a flat
        case 2: at = at + Vec2{Uniform(-0.1f, 0.02f), Uniform(-0.2f, 0.2f)}; break;  // folded back
        default: at = at + Vec2{Uniform(0.001f, 0.2f), Uniform(-0.1f, 0.1f)}; break;
      }
    }
    return p;
  }
  // A few more segments made from the run's own ones.
  std::vector<Vec2> Companion(const std::vector<Vec2>& run) {
    std::vector<Vec2> p;
    const int n = Count(2, 20);
    Vec2 at = run[static_cast<size_t>(Count(0, static_cast<int>(run.size()) - 1))];
    for (int i = 0; i < n; ++i) {
      const size_t k = static_cast<size_t>(Count(0, static_cast<int>(run.size()) - 2));
      const Vec2 a = run[k], b = run[k + 1], d = b - a;
      switch (Count(0, 6)) {
        case 0: {  // along the segment's line, anywhere from overlapping to far beyond
          const float s = Uniform(-30, 30), l = Uniform(0.01f, 3);
          p.push_back(a + d * s);
          at = a + d * (s + l);
          break;
        }
        case 1: {  // beside it, a hair away and a hair off parallel
          const float h = std::pow(10.0f, Uniform(-8, -2)) * (Count(0, 1) ? 1.0f : -1.0f);
          const Vec2 n{-d.y * h, d.x * h};
          p.push_back(a + n + d * Uniform(-3, 3));
          at = b + n * Uniform(0.9f, 1.1f) + d * Uniform(-3, 3);
          break;
        }
        case 2: p.push_back(a); at = Count(0, 1) ? b : a + Vec2{Uniform(-0.2f, 0.2f), Uniform(-0.2f, 0.2f)}; break;
        case 3: p.push_back(b); at = a; break;  // the segment backwards
        case 4: {  // heading at it and stopping a hair short, or a hair beyond
          const Vec2 c = a + d * Uniform(0, 1), from = c + Vec2{Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f)};
          p.push_back(from);
          at = c + (from - c) * (std::pow(10.0f, Uniform(-9, -4)) * (Count(0, 3) ? 1.0f : -1.0f));
          break;
        }
        default: p.push_back(at); at = at + Vec2{Uniform(-0.4f, 0.4f), Uniform(-0.4f, 0.4f)}; break;
      }
    }
    p.push_back(at);
    return p;
  }
  void Turn(std::vector<Vec2>& a, std::vector<Vec2>& b) {
    const float angle = Count(0, 1) ? Uniform(0, 6.3f) : 1.5707964f * static_cast<float>(Count(1, 3));
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec2 shift{Uniform(-3, 3), Uniform(-3, 3)};
    for (std::vector<Vec2>* v : {&a, &b})
      for (Vec2& q : *v) q = Vec2{c * q.x - s * q.y, s * q.x + c * q.y} + shift;
  }
};

// How many cases held each answer: the cases must hold both plenty of times, or they show nothing.
struct Answers {
  int crossings = 0, tangled = 0;
};

// One case against the every-pair versions: the tool's outline against the run (the crossing
// search), and the two joined against themselves (the walk's check and the sliver clean-up).
// With `walls`, some cases are made to head one way along x, with walls where x repeats.
void CompareWithEveryPair(AwkwardSegments& gen, const std::vector<Vec2>& run, const std::vector<Vec2>& tool,
                          bool walls, int c, Answers& answers) {
  const CrossPointList want = CrossPointsPlain(run, tool);
  ASSERT_TRUE(SameCrossings(cutcore::CrossPoints(run, tool), want)) << "case " << c;
  answers.crossings += !want.empty();

  std::vector<Vec2> joined = run;
  joined.insert(joined.end(), tool.begin(), tool.end());
  if (walls && gen.Count(0, 2) == 0) {
    for (Vec2& q : joined) q.x = std::round(q.x * 20) / 20;
    std::stable_sort(joined.begin(), joined.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  }
  std::vector<uint8_t> laid(joined.size() - 1);
  for (uint8_t& l : laid) l = gen.Count(0, 2) == 0;
  const bool wantTangled = LaidPartCrossesPlain(joined, laid);
  ASSERT_EQ(cutcore::LaidPartCrosses(joined, laid), wantTangled) << "case " << c;
  answers.tangled += wantTangled;

  std::vector<Vec2> got = joined, plain = joined;
  ASSERT_EQ(cutcore::CutAwaySlivers(got), CutAwaySliversPlain(plain)) << "case " << c;
  ASSERT_EQ(got.size(), plain.size()) << "case " << c;
  ASSERT_EQ(std::memcmp(got.data(), plain.data(), got.size() * sizeof(Vec2)), 0) << "case " << c;
}

}  // namespace

TEST(CrossingSearch, FindsWhatTestingEveryPairFinds) {
  AwkwardSegments gen(20261225);
  Answers answers;
  for (int c = 0; c < 60000; ++c) {
    std::vector<Vec2> run = gen.Run();
    std::vector<Vec2> tool = gen.Companion(run);
    if (gen.Count(0, 2) == 0) gen.Turn(run, tool);
    if (gen.Count(0, 1)) std::swap(run, tool);
    ASSERT_NO_FATAL_FAILURE(CompareWithEveryPair(gen, run, tool, true, c, answers));
  }
  EXPECT_GT(answers.crossings, 6000);
  EXPECT_GT(answers.tangled, 6000);
}

// The same awkward cases far from the unit scale the game plays at: the shortcuts' bounds
// on rounding must hold for tiny and huge coordinates and far from the origin too.
TEST(CrossingSearch, FindsWhatTestingEveryPairFindsAtAnyScale) {
  // The self-crossing check's tolerances are in the game's units: at a ten-thousandth of them
  // hardly anything is tangled, and only the crossings are shown.
  const struct {
    float scale, shift;
    bool tangles;
  } frames[] = {{1e-4f, 0, false}, {1e4f, 0, true}, {1, 3000, true}, {1e-2f, -50, true}, {37, 1e5f, true}};
  for (const auto& f : frames) {
    SCOPED_TRACE(::testing::Message() << "scale " << f.scale << " shift " << f.shift);
    AwkwardSegments gen(77 + static_cast<uint32_t>(f.scale));
    auto move = [&f](std::vector<Vec2>& v) {
      for (Vec2& q : v) q = {q.x * f.scale + f.shift, q.y * f.scale + f.shift};
    };
    Answers answers;
    for (int c = 0; c < 8000; ++c) {
      std::vector<Vec2> run = gen.Run();
      std::vector<Vec2> tool = gen.Companion(run);
      if (gen.Count(0, 2) == 0) gen.Turn(run, tool);
      move(run);
      move(tool);
      ASSERT_NO_FATAL_FAILURE(CompareWithEveryPair(gen, run, tool, false, c, answers));
    }
    EXPECT_GT(answers.crossings, 800);
    EXPECT_TRUE(!f.tangles || answers.tangled > 800) << answers.tangled << " tangled";
  }
}

namespace {

std::vector<Vec2> CleanUpRunPlain(const std::vector<Vec2>& points) {
  auto same = [](Vec2 a, Vec2 b) {
    return a.x * 10000 + a.y == b.x * 10000 + b.y && std::fabs(a.x - b.x) <= 0.00001f &&
           std::fabs(a.y - b.y) <= 0.00001f;
  };
  std::vector<Vec2> unique;
  for (Vec2 p : points)
    if (unique.empty() || !same(unique.back(), p)) unique.push_back(p);
  std::vector<Vec2> out;
  if (unique.empty()) return out;
  out.push_back(unique.front());
  for (size_t i = 1; i + 1 < unique.size(); ++i) {
    if (same(unique[i], out.back())) continue;
    const float y = MathPoints::GetPointOnLine(out.back(), unique[i + 1], unique[i].x).y;
    if (std::fabs(y - unique[i].y) > 0.00001f) out.push_back(unique[i]);
  }
  out.push_back(unique.back());
  return out;
}

// The outline check as first written: every chord that dropped points against every kept
// segment, from the start again after each point given back.
void KeepOutlineSimpleEveryPair(const std::vector<Vec2>& positions, std::vector<size_t>& kept) {
  auto det = [](Vec2 p, Vec2 q, Vec2 r) {
    return (double(q.x) - p.x) * (double(r.y) - p.y) - (double(q.y) - p.y) * (double(r.x) - p.x);
  };
  auto opposite = [](double u, double v) { return (u > 0 && v < 0) || (u < 0 && v > 0); };
  auto cross = [&](Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
    return opposite(det(b1, b2, a1), det(b1, b2, a2)) && opposite(det(a1, a2, b1), det(a1, a2, b2));
  };
  if (kept.size() == positions.size() || kept.size() < 2) return;
  for (bool again = true; again;) {
    again = false;
    for (size_t a = 0; a + 1 < kept.size() && !again; ++a) {
      if (kept[a + 1] == kept[a] + 1) continue;
      const Vec2 p = positions[kept[a]], q = positions[kept[a + 1]];
      for (size_t b = 0; b + 1 < kept.size(); ++b) {
        if (b + 1 == a || b == a || b == a + 1) continue;
        if (!cross(p, q, positions[kept[b]], positions[kept[b + 1]])) continue;
        size_t far = kept[a] + 1;
        float best = -1;
        for (size_t i = kept[a] + 1; i < kept[a + 1]; ++i) {
          const float d = Vec2::Distance(positions[i], MathPoints::GetClosestPointOnLineSegment(p, q, positions[i]));
          if (d > best) {
            best = d;
            far = i;
          }
        }
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(a + 1), far);
        again = true;
        break;
      }
    }
  }
}

}  // namespace

TEST(RunCleanUp, DropsWhatThePlainLoopDrops) {
  // Runs with points on or a hair off the line through their neighbours, repeats and near
  // repeats, and walls (where the line's slope is infinite or undefined).
  AwkwardSegments gen(7321);
  int dropped = 0;
  for (int c = 0; c < 20000; ++c) {
    std::vector<Vec2> run = gen.Run();
    const std::vector<Vec2> more = gen.Companion(run);
    run.insert(run.end(), more.begin(), more.end());
    std::vector<Vec2> p;
    for (size_t i = 0; i < run.size(); ++i) {
      p.push_back(run[i]);
      if (i + 1 == run.size()) break;
      switch (gen.Count(0, 4)) {
        case 0: p.push_back(run[i] + (run[i + 1] - run[i]) * gen.Uniform(0, 1)); break;  // on the line
        case 1: p.push_back(run[i] + Vec2{gen.Uniform(-2e-5f, 2e-5f), gen.Uniform(-2e-5f, 2e-5f)}); break;
        case 2: p.push_back(run[i]); break;
        default: break;
      }
    }
    const std::vector<Vec2> want = CleanUpRunPlain(p), got = cutcore::CleanUpRun(p);
    ASSERT_EQ(got.size(), want.size()) << "case " << c;
    ASSERT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(Vec2)), 0) << "case " << c;
    dropped += want.size() < p.size();
  }
  EXPECT_GT(dropped, 10000);
}

TEST(KeepOutlineSimple, GivesBackWhatTheEveryPairCheckGivesBack) {
  // Outlines rising along x (with steps straight up and down, as end faces and cut walls are)
  // and outlines folding back; random points dropped, so that chords cross kept segments.
  std::mt19937 rng(1225);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  auto count = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  int gaveBack = 0;  // rounds where a chord crossed: the fixture must reach that branch
  for (int round = 0; round < 400; ++round) {
    const int n = count(3, 160);
    const bool folds = count(0, 3) == 0;
    std::vector<Vec2> p;
    float x = 0;
    for (int i = 0; i < n; ++i) {
      if (folds || count(0, 4) != 0) x += folds ? uniform(-0.2f, 0.3f) : uniform(0, 0.1f);
      p.push_back({x, uniform(-1, 0)});
    }
    std::vector<size_t> kept{0};
    for (int i = 1; i + 1 < n; ++i)
      if (count(0, 2) == 0) kept.push_back(static_cast<size_t>(i));
    kept.push_back(static_cast<size_t>(n - 1));
    std::vector<size_t> want = kept;
    KeepOutlineSimpleEveryPair(p, want);
    gaveBack += want.size() > kept.size();
    std::vector<size_t> told = kept;
    cutcore::KeepOutlineSimple(p, kept);
    ASSERT_EQ(kept, want) << "round " << round << ", " << n << " points" << (folds ? ", folding" : "");
    if (folds) continue;
    cutcore::KeepOutlineSimple(p, told, true);  // told that x never falls
    ASSERT_EQ(told, want) << "round " << round << ", " << n << " points";
  }
  EXPECT_GT(gaveBack, 50);
}

TEST(KeepOutlineSimple, KeptAsRunsGivesBackWhatTheEveryPairCheckGivesBack) {
  // As a cut leaves a long profile: every point kept at either end, drops only between, the
  // chords next to the kept ends crossing as often as any. The runs form must give back the
  // same points as the list form.
  std::mt19937 rng(2512);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  auto count = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  int gaveBack = 0;
  for (int round = 0; round < 400; ++round) {
    const int n = count(4, 120);
    const bool rising = count(0, 3) != 0;
    std::vector<Vec2> p;
    float x = 0;
    for (int i = 0; i < n; ++i) {
      if (!rising || count(0, 4) != 0) x += rising ? uniform(0, 0.1f) : uniform(-0.2f, 0.3f);
      p.push_back({x, uniform(-1, 0)});
    }
    cutcore::KeptRuns runs;
    runs.n = p.size();
    runs.head = static_cast<size_t>(count(1, n / 2));
    runs.tail = static_cast<size_t>(count(1, n - static_cast<int>(runs.head)));
    for (size_t i = runs.head; i + runs.tail < p.size(); ++i)
      if (count(0, 2) == 0) runs.middle.push_back(i);
    std::vector<size_t> want;
    for (size_t a = 0; a < runs.size(); ++a) want.push_back(runs[a]);
    KeepOutlineSimpleEveryPair(p, want);
    gaveBack += want.size() > runs.size();
    cutcore::KeepOutlineSimple(p, runs, rising);
    std::vector<size_t> got;
    for (size_t a = 0; a < runs.size(); ++a) got.push_back(runs[a]);
    ASSERT_EQ(got, want) << "round " << round << ", " << n << " points, head " << runs.head << ", tail " << runs.tail;
  }
  EXPECT_GT(gaveBack, 50);
}
