/*
 * Runs coroutines owned by a component through whole engine frames and checks at which point of a
 * frame each kind of wait resumes. The fixture loads one empty scene and gives it a host whose
 * update writes to a journal; the render callback and the routines write to the same journal, so
 * the order of its entries is the order of the phases. The later tests cover how a routine ends:
 * stopped by id, with its owner, by itself, or by an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace qh;

namespace {

struct Host : Component {
  std::vector<std::string>* journal = nullptr;
  void Update() override { journal->push_back("update"); }
};

struct Routines : ::testing::Test {
  Engine engine;
  std::vector<std::string> journal;
  Host* host = nullptr;
  void SetUp() override {
    engine.scenes.Register("s", [](Scene&) {});
    engine.scenes.LoadScene("s");
    engine.scenes.ApplyPending();
    host = engine.scenes.activeScene()->CreateObject("host")->AddComponent<Host>();
    host->journal = &journal;
    engine.onRender = [this](Engine&) { journal.push_back("render"); };
  }
};

// The coroutine keeps only a reference to the journal across its wait, so the vector must outlive
// the routine.
Routine Tip(std::vector<std::string>& j, float seconds) {
  j.push_back("begin");
  co_await WaitSeconds{seconds};
  j.push_back("after wait");
}

Routine EndOfFrameTwice(std::vector<std::string>& j) {
  co_await WaitEndOfFrame{};
  j.push_back("end 1");
  co_await WaitEndOfFrame{};
  j.push_back("end 2");
}

}  // namespace

TEST_F(Routines, WaitSecondsResumesOnceTheTimeHasPassed) {
  host->StartRoutine(Tip(journal, 1.0f));
  EXPECT_EQ(journal, std::vector<std::string>{"begin"});  // runs at once up to its first wait
  engine.Frame(0.4f);
  engine.Frame(0.4f);
  EXPECT_EQ(journal.back(), "render");
  // Only 0.8 s of the 1 s have passed, so the routine is still pending.
  EXPECT_EQ(engine.routineCount(), 1u);
  engine.Frame(0.4f);  // 1.2 s: resumed after the updates, before rendering
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "update", "render", "update", "render", "update",
                                              "after wait", "render"}));
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Routines, ZeroSecondsWaitsForTheNextFrame) {
  host->StartRoutine(Tip(journal, 0));
  EXPECT_EQ(journal.size(), 1u);
  engine.Frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "update", "after wait", "render"}));
}

TEST_F(Routines, WaitEndOfFrameResumesAfterRenderingOncePerFrame) {
  host->StartRoutine(EndOfFrameTwice(journal));
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  // The second wait begins after the first frame's rendering and must not be met by that same end
  // of frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "render", "end 1", "update", "render", "end 2"}));
}

TEST_F(Routines, StoppedAndOrphanedRoutinesEnd) {
  RoutineId a = host->StartRoutine(Tip(journal, 0.1f));
  engine.StopRoutine(a);
  // Well past the 0.1 s wait: a routine still alive would write "after wait" here.
  engine.Frame(0.5f);
  EXPECT_EQ(engine.routineCount(), 0u);

  // Deactivating or destroying the owner's object ends its routines.
  host->StartRoutine(Tip(journal, 0.1f));
  host->sceneObject()->SetActive(false);
  engine.Frame(0.5f);
  host->sceneObject()->SetActive(true);
  engine.Frame(0.5f);
  EXPECT_EQ(engine.routineCount(), 0u);

  host->StartRoutine(Tip(journal, 0.1f));
  engine.scenes.activeScene()->Destroy(host->sceneObject());
  engine.Frame(0.5f);
  EXPECT_EQ(engine.routineCount(), 0u);
  for (const std::string& line : journal) EXPECT_NE(line, "after wait");
}

TEST_F(Routines, ARoutineMayStopItselfAndStartAnother) {
  struct Restarter : Component {
    std::vector<std::string>* j = nullptr;
    int generation = 0;
    Routine Loop() {
      // A copy in the coroutine's own frame, since the shared counter moves on as soon as the next
      // run starts.
      const int mine = ++generation;
      j->push_back("run " + std::to_string(mine));
      co_await WaitNextFrame{};
      if (mine < 3) {
        StopAllRoutines();  // stops this very routine: it must not run on
        // The new run executes up to its first wait inside this call. The stopped one then
        // suspends at the wait below and is never resumed, so "not stopped" stays out of the
        // journal.
        StartRoutine(Loop());
        co_await WaitNextFrame{};
        j->push_back("not stopped " + std::to_string(mine));
      }
    }
  };
  auto* r = engine.scenes.activeScene()->CreateObject("r")->AddComponent<Restarter>();
  std::vector<std::string> j;
  r->j = &j;
  r->StartRoutine(r->Loop());
  for (int i = 0; i < 4; ++i) engine.Frame(0.02f);
  EXPECT_EQ(j, (std::vector<std::string>{"run 1", "run 2", "run 3"}));
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Routines, AnErrorInARoutineReachesTheFrameCaller) {
  auto failing = []() -> Routine {
    co_await WaitNextFrame{};
    throw std::runtime_error("tip text missing");
  };
  // The throw comes after the first wait, so starting the routine succeeds and the error surfaces
  // in Frame.
  host->StartRoutine(failing());
  EXPECT_THROW(engine.Frame(0.02f), std::runtime_error);
}
