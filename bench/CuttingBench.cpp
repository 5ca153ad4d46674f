// One frame of cutting: a chisel sweeping the mantle of a 60-point profile, one sanding step,
// and the same chisel cut done by a general polygon library (Boost.Geometry difference of the
// closed profile polygon minus the swept tool polygon).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "AllocationCount.h"
#include "BenchSupport.h"
#include "cutting/CuttingBySandpaper.h"
#include "cutting/CuttingByTool.h"
#include "cutting/Tool.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "geometry/PointsReduction.h"
#include "profile/WoodProfile.h"

// The library's rescaling policy trips GCC's flow analysis; it is not our code to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/geometry.hpp>

namespace {

using namespace qh;

// A piece at the origin and a tool under an unturned parent (Front view).
struct Bench {
  Engine engine;
  WoodProfile* profile = nullptr;
  Tool* tool = nullptr;
  std::vector<Vec2> start;

  explicit Bench(ToolTypeEnum kind, std::vector<Vec2> shape = qhbench::SixtyPointProfile(5, 2))
      : start(std::move(shape)) {
    engine.scenes.Register("Bench", [](Scene&) {});
    engine.scenes.LoadScene("Bench");
    engine.scenes.ApplyPending();
    Scene* scene = engine.scenes.activeScene();
    profile = scene->CreateObject("Form")->AddComponent<WoodProfile>();
    profile->ReplaceAllPoints(start);
    SceneObject* parent = scene->CreateObject("Tools");
    tool = scene->CreateObject("Tool", &parent->transform)->AddComponent<Tool>();
    tool->ToolTypeSelect = kind;
    tool->GenerateToolPoints();
  }
  // The cutting end's middle at tip, having come from `move` to the left.
  void Place(Vec2 tip, Vec2 move) {
    const Vec3 at{tip.x - tool->width / 2, tip.y - tool->height, 0};
    tool->ChangeToolPosition(at - Vec3{move.x, move.y, 0}, 0);
    tool->transform().SetLocalPosition(at);
  }
};

// Fresh copies of the uncut piece, made outside the timed region: each cut takes one, so the
// timer is stopped once per batch rather than around every cut. A piece is what the profile
// holds between cuts in the game: its two lists, held by it alone, and its record of them. The
// cut pieces go with the batch, outside the timed region (a game never lets go of a whole
// profile between frames); a batch of a few thousand points in all hands their points back
// to the profile's cache of freed points, as the game's lists of the frame before do, instead
// of leaving the cuts of the next batch to the heap.
class FreshPieces {
 public:
  explicit FreshPieces(Bench& b) : b_(b) {}
  void Next(benchmark::State& state) {
    if (next_ == pieces_.size()) {
      state.PauseTiming();
      spent_.clear();
      spent_.reserve(pieces_.size() + 1);
      pieces_.clear();
      const int count = std::clamp(2048 / static_cast<int>(b_.start.size() + 1), 1, 64);
      for (int i = 0; i < count; ++i) {
        WoodProfile& w = *b_.profile;
        w.ReplaceAllPoints(b_.start);
        if (w.Orientation == CuttingOrientation::Left) {
          // Seen from the left a cut leaves Points as bare mirrors of the orientation list
          // (the lines are that list's), and the next cut finds them so.
          auto bare = std::make_shared<ProfilePointList>();
          bare->reserve(w.OrientatedPoints->size());
          for (auto q = w.OrientatedPoints->rbegin(); q != w.OrientatedPoints->rend(); ++q)
            bare->push_back(WoodProfilePoint::Make({w.Width - (*q)->position.x, (*q)->position.y}));
          w.Points = std::move(bare);
          w.SetOrientationPoints();
        }
        pieces_.push_back(Take());
      }
      next_ = 0;
      state.ResumeTiming();
    }
    spent_.push_back(Take());
    Piece& p = pieces_[next_++];
    b_.profile->Points = std::move(p.points);
    b_.profile->OrientatedPoints = std::move(p.oriented);
    b_.profile->Tracked = std::move(p.tracked);
  }

 private:
  struct Piece {
    ProfilePointListPtr points, oriented;
    WoodProfile::TrackedLists tracked;
  };
  Piece Take() {
    WoodProfile& w = *b_.profile;
    return {std::move(w.Points), std::move(w.OrientatedPoints), std::move(w.Tracked)};
  }
  Bench& b_;
  std::vector<Piece> pieces_, spent_;
  size_t next_ = 0;
};

// The tip 0.5 into the wavy mantle, swept 0.3 along it in the frame.
constexpr Vec2 kTip{1.3f, -1.5f};
constexpr Vec2 kSweep{0.3f, 0};

// The mantle's waves repeat every 2 pi / 0.7 along the axis.
constexpr float kWave = 8.97597901f;

// range(0), where given: the profile's points. The piece grows longer with them at the same
// density, so the tool touches the same run however long the rest of the profile is.
// middle: the tip as far into the piece as whole waves take it toward its middle, at the
// same place on a wave, so that as much of the profile lies on either side of the cut.
// moving: the tip steps between three nearby places, as a chisel the player leads does from
// frame to frame, so that no cut repeats the one before it (whose simplification the memo
// could hand back whole).
void ChiselCut(benchmark::State& state, ToolTypeEnum kind, CuttingOrientation view = CuttingOrientation::Front,
               bool middle = false, bool moving = false) {
  const int points = static_cast<int>(state.range(0));
  // As a piece is between cuts: already through the simplification, so that a cut's own
  // work is measured, not a first pass over a raw profile.
  std::vector<Vec2> shape = qhbench::TurnedProfile(points, 5.0f * static_cast<float>(points) / 60, 2);
  for (size_t n = 0; n != shape.size();) {
    n = shape.size();
    shape = DouglasPeuckerPointsReduction().ReducePoints(shape);
  }
  const float width = 5.0f * static_cast<float>(points) / 60;
  const Vec2 tip = middle ? kTip + Vec2{kWave * std::floor((width / 2 - kTip.x) / kWave + 0.5f), 0} : kTip;
  Bench b(kind, shape);
  // Seen from the left the piece is the mirrored copy; the tool cuts it at the same place.
  b.profile->ChangeOrientation(view);
  CuttingByTool cut;
  cut.Tool = b.tool;
  cut.Profile = b.profile;
  FreshPieces fresh(b);
  size_t after = 0;
  uint64_t allocations = 0, cuts = 0;
  for (auto _ : state) {
    fresh.Next(state);
    const float step = moving ? static_cast<float>(cuts % 3) : 0.0f;
    b.Place(tip + Vec2{0.013f * step, -0.007f * step}, kSweep);
    const uint64_t before = qhbench::Allocations();
    cut.Cut();
    allocations += qhbench::Allocations() - before;
    ++cuts;
    after = b.profile->Points->size();
  }
  state.counters["points_before"] = static_cast<double>(b.start.size());
  state.counters["points_after"] = static_cast<double>(after);
  state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(cuts ? cuts : 1);
}

void BM_ChiselCut_Narrow(benchmark::State& state) { ChiselCut(state, ToolTypeEnum::Narrow); }
void BM_ChiselCut_NarrowMiddle(benchmark::State& state) {
  ChiselCut(state, ToolTypeEnum::Narrow, CuttingOrientation::Front, true);
}
// range(1): 0 the tip near the head, 1 in the middle.
void BM_ChiselCut_NarrowMoving(benchmark::State& state) {
  ChiselCut(state, ToolTypeEnum::Narrow, CuttingOrientation::Front, state.range(1) != 0, true);
}
void BM_ChiselCut_Round(benchmark::State& state) { ChiselCut(state, ToolTypeEnum::Round); }
void BM_ChiselCut_NarrowLeftView(benchmark::State& state) {
  ChiselCut(state, ToolTypeEnum::Narrow, CuttingOrientation::Left);
}

void BM_SandingStep(benchmark::State& state) {
  Bench b(ToolTypeEnum::Sandpaper);
  CuttingBySandpaper sand;
  sand.Tool = b.tool;
  sand.Profile = b.profile;
  sand.fixedDeltaTime = 0.02f;
  FreshPieces fresh(b);
  size_t points = 0;
  for (auto _ : state) {
    fresh.Next(state);
    b.Place(kTip, {0, 0});
    sand.Cut();
    points = b.profile->Points->size();
  }
  state.counters["points_after"] = static_cast<double>(points);
}

// What every cut must do whatever it changed, as the profile's lists are shared and compared
// by identity: a new orientation list holding the n points of Points, and the lists of the
// frame before let go. The chisel cut's cost above this is its own.
void BM_ProfileListsRenewed(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  const ProfilePointListPtr start =
      WoodProfilePoint::GetPointsFromPositions(qhbench::TurnedProfile(points, 5.0f * static_cast<float>(points) / 60, 2));
  ProfilePointListPtr held, oriented;
  for (auto _ : state) {
    held = std::make_shared<ProfilePointList>(*start);  // Points, taken over from the cut
    oriented = std::make_shared<ProfilePointList>(*held);
    benchmark::DoNotOptimize(oriented->data());
  }
}

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;
using BgMulti = bg::model::multi_polygon<BgPolygon>;

// The chisel cut of BM_ChiselCut_Narrow as a polygon difference: the profile closed along the
// axis minus the swept outline closed along its handle end. Only the difference is timed.
void BM_PolygonLibraryCut(benchmark::State& state) {
  Bench b(ToolTypeEnum::Narrow);
  b.Place(kTip, kSweep);
  const std::vector<Vec2> swept = b.tool->GetToolPointsToProfile(b.tool->GetToolPoints(false, true), *b.profile);

  BgPolygon wood, cutter;
  for (Vec2 p : b.start) bg::append(wood.outer(), BgPoint(p.x, p.y));
  for (Vec2 p : swept) bg::append(cutter.outer(), BgPoint(p.x, p.y));
  bg::correct(wood);    // closes the rings and turns them the library's way round
  bg::correct(cutter);
  size_t points = 0;
  for (auto _ : state) {
    BgMulti out;
    bg::difference(wood, cutter, out);
    points = out.empty() ? 0 : out.front().outer().size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["points_after"] = static_cast<double>(points);
}

#pragma GCC diagnostic pop

BENCHMARK(BM_ChiselCut_Narrow)->Arg(60)->Arg(20)->Arg(80)->Arg(320)->Arg(1280);
BENCHMARK(BM_ChiselCut_NarrowMiddle)->Arg(80)->Arg(1280);
BENCHMARK(BM_ChiselCut_NarrowMoving)->Args({80, 0})->Args({1280, 0})->Args({80, 1})->Args({1280, 1});
BENCHMARK(BM_ChiselCut_Round)->Arg(60);
BENCHMARK(BM_ChiselCut_NarrowLeftView)->Arg(60)->Arg(1280);
BENCHMARK(BM_ProfileListsRenewed)->Arg(60)->Arg(20)->Arg(80)->Arg(320)->Arg(1280);
BENCHMARK(BM_SandingStep);
BENCHMARK(BM_PolygonLibraryCut);

}  // namespace
