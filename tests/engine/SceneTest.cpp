/*
 * Checks scene loading and the lifetime of objects and components by running whole frames and
 * reading back a journal and counters. Scenes are registered as builder functions. A requested
 * load or unload waits for ApplyPending or the end of a frame, so tests that need the scene at
 * once call ApplyPending before they take the active scene. Probe components record starts and
 * updates, and Watch components count destructions. The last test covers the engine's random
 * numbers and clock without any scene.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace qh;

namespace {

// Records its calls into a shared journal ("name:Start", "name:Update").
struct Probe : Component {
  // May be null: then only the counters below are kept.
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  int starts = 0, updates = 0, destroyed = 0;
  Probe(std::vector<std::string>* j, std::string t) : journal(j), tag(std::move(t)) {}
  void Start() override {
    ++starts;
    if (journal) journal->push_back(tag + ":Start");
  }
  void Update() override {
    ++updates;
    if (journal) journal->push_back(tag + ":Update");
  }
  void OnDestroy() override { ++destroyed; }
};

struct Marker : Component {};

// Counts into an int owned by the test, because the component itself is gone by the time the count
// is read.
struct Watch : Component {
  int* count;
  explicit Watch(int* c) : count(c) {}
  void OnDestroy() override { ++*count; }
};

// Each registered scene creates one object named after the scene carrying a Probe.
struct Scenes : ::testing::Test {
  Engine engine;
  std::vector<std::string> journal;
  void SetUp() override {
    // The builder runs later, when its scene is loaded. It captures its own copy of the pointer to
    // a string literal, so the name is still valid after this loop has ended.
    for (const char* name : {"MainMenu", "Cutting", "Preview"})
      engine.scenes.Register(name, [this, name](Scene& s) {
        s.CreateObject(name)->AddComponent<Probe>(&journal, name);
      });
  }
  std::vector<std::string> Loaded() const {
    std::vector<std::string> r;
    for (auto& s : engine.scenes.scenes()) r.push_back(s->name());
    return r;
  }
  // Relies on each builder naming its object after its scene. Returns null when the lookup finds
  // no such object.
  Probe* ProbeOf(const char* name) const {
    SceneObject* o = engine.Find(name);
    return o ? o->GetComponent<Probe>() : nullptr;
  }
};

}  // namespace

TEST_F(Scenes, ComponentsStartOnceBeforeTheirFirstUpdate) {
  ASSERT_TRUE(engine.scenes.LoadScene("MainMenu"));
  engine.scenes.ApplyPending();
  Scene* s = engine.scenes.activeScene();
  auto* b = s->CreateObject("b")->AddComponent<Probe>(&journal, "b");
  engine.Frame(0.02f);
  // The second frame shows that the starts are not repeated.
  engine.Frame(0.02f);
  // Every start of the frame runs before any update.
  EXPECT_EQ(journal, (std::vector<std::string>{"MainMenu:Start", "b:Start", "MainMenu:Update", "b:Update",
                                               "MainMenu:Update", "b:Update"}));
  EXPECT_EQ(b->starts, 1);
  EXPECT_TRUE(b->started());
}

TEST_F(Scenes, DisabledComponentsAndInactiveObjectsAreSkipped) {
  engine.scenes.LoadScene("MainMenu");
  engine.scenes.ApplyPending();
  Scene* s = engine.scenes.activeScene();
  auto* late = s->CreateObject("late")->AddComponent<Probe>(nullptr, "late");
  late->enabled = false;
  SceneObject* parent = s->CreateObject("parent");
  auto* child = s->CreateObject("child", &parent->transform)->AddComponent<Probe>(nullptr, "child");
  // Only the parent is switched off; the child's own flag and its component stay on, yet the child
  // must be skipped too.
  parent->SetActive(false);

  engine.Frame(0.02f);
  EXPECT_EQ(late->starts, 0);  // a disabled component is not started either
  EXPECT_EQ(child->starts, 0);
  EXPECT_FALSE(child->isActiveAndEnabled());

  late->enabled = true;
  parent->SetActive(true);
  // The first of these two frames both starts and updates the components, which gives one start
  // and two updates.
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_EQ(late->starts, 1);
  EXPECT_EQ(late->updates, 2);
  EXPECT_EQ(child->updates, 2);
}

TEST_F(Scenes, DeactivatingAnObjectDisablesItsActiveSubtreeOnce) {
  struct Disables : Component {
    int* count;
    explicit Disables(int* c) : count(c) {}
    void OnDisable() override { ++*count; }
  };
  engine.scenes.LoadScene("MainMenu");
  engine.scenes.ApplyPending();
  Scene* s = engine.scenes.activeScene();
  int parentCount = 0, childCount = 0, hiddenCount = 0, offCount = 0;
  SceneObject* parent = s->CreateObject("parent");
  parent->AddComponent<Disables>(&parentCount);
  SceneObject* child = s->CreateObject("child", &parent->transform);
  child->AddComponent<Disables>(&childCount);
  // A second component on the same child, disabled before the parent is switched off, so it has
  // nothing left to be told and offCount stays 0.
  child->AddComponent<Disables>(&offCount)->enabled = false;
  SceneObject* hidden = s->CreateObject("hidden", &parent->transform);
  hidden->AddComponent<Disables>(&hiddenCount);
  // Switched off on its own first, so its single call comes from here and the parent's
  // deactivation must not add another.
  hidden->SetActive(false);
  EXPECT_EQ(hiddenCount, 1);

  parent->SetActive(false);
  // Repeating the call changes no state and so must not notify again.
  parent->SetActive(false);
  EXPECT_EQ(parentCount, 1);
  EXPECT_EQ(childCount, 1);
  EXPECT_EQ(offCount, 0);
  EXPECT_EQ(hiddenCount, 1);  // already inactive
  child->SetActive(false);  // inactive in the hierarchy already: nothing more
  EXPECT_EQ(childCount, 1);
  parent->SetActive(true);
  child->SetActive(true);
  EXPECT_EQ(parentCount, 1);
}

TEST_F(Scenes, ObjectsCreatedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    Probe* spawned = nullptr;
    void Update() override {
      // The guard limits this to one object, created while the updates of the frame are already
      // running, after its starts.
      if (!spawned) spawned = scene().CreateObject("spawned")->AddComponent<Probe>(nullptr, "s");
    }
  };
  engine.scenes.LoadScene("MainMenu");
  engine.scenes.ApplyPending();
  auto* sp = engine.scenes.activeScene()->CreateObject("spawner")->AddComponent<Spawner>();
  engine.Frame(0.02f);
  ASSERT_NE(sp->spawned, nullptr);
  EXPECT_EQ(sp->spawned->starts, 0);
  engine.Frame(0.02f);
  EXPECT_EQ(sp->spawned->starts, 1);
  // The count is cumulative, so 1 after the second frame also proves that there was no update in
  // the frame that created the object.
  EXPECT_EQ(sp->spawned->updates, 1);
}

TEST_F(Scenes, DestroyTakesEffectAtTheEndOfTheFrame) {
  engine.scenes.LoadScene("MainMenu");
  engine.scenes.ApplyPending();
  Scene* s = engine.scenes.activeScene();
  int destroyed = 0;
  SceneObject* parent = s->CreateObject("parent");
  parent->AddComponent<Probe>(&journal, "p");
  parent->AddComponent<Watch>(&destroyed);
  s->CreateObject("child", &parent->transform)->AddComponent<Watch>(&destroyed);
  // Only the parent is named; the child goes with it through the transform hierarchy. Both objects
  // exist until the end of the next frame, which is why OnDestroy has not run yet.
  s->Destroy(parent);
  EXPECT_EQ(s->Find("parent"), nullptr);  // gone for lookups at once
  EXPECT_EQ(s->Find("child"), nullptr);
  EXPECT_EQ(destroyed, 0);
  engine.Frame(0.02f);
  // No calls in its last frame, then removed with its child.
  EXPECT_EQ(journal, (std::vector<std::string>{"MainMenu:Start", "MainMenu:Update"}));
  EXPECT_EQ(destroyed, 2);
  // What remains is the object made by the scene's own builder.
  EXPECT_EQ(s->objects().size(), 1u);
}

TEST_F(Scenes, SingleLoadReplacesAdditiveAddsUnloadRemoves) {
  engine.scenes.LoadScene("Cutting");
  engine.Frame(0.02f);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"Cutting"});

  engine.scenes.LoadScene("Preview", LoadSceneMode::Additive);
  engine.Frame(0.02f);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"Cutting", "Preview"}));
  // An additive load leaves the active scene as it was.
  EXPECT_EQ(engine.scenes.activeScene()->name(), "Cutting");

  // True means that the request was accepted; the scene itself goes at the end of the frame.
  EXPECT_TRUE(engine.scenes.UnloadScene("Preview"));
  engine.Frame(0.02f);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"Cutting"});

  engine.scenes.LoadScene("Preview", LoadSceneMode::Additive);
  engine.Frame(0.02f);
  // Two scenes are loaded at this point, and a single load replaces both of them.
  engine.scenes.LoadScene("MainMenu");
  engine.Frame(0.02f);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(engine.Find("Cutting"), nullptr);
}

TEST_F(Scenes, LoadsRequestedDuringAFrameApplyAtItsEnd) {
  struct Loader : Component {
    std::vector<std::string>* journal = nullptr;
    void Update() override {
      engine().scenes.LoadScene("Cutting");
      // The rest of this frame still runs in the old scene.
      journal->push_back(engine().scenes.activeScene()->name());
    }
    void LateUpdate() override { journal->push_back("late:" + engine().scenes.activeScene()->name()); }
  };
  engine.scenes.LoadScene("MainMenu");
  engine.scenes.ApplyPending();
  // Added after the builder's Probe, so in the journal its entry follows "MainMenu:Update".
  engine.Find("MainMenu")->AddComponent<Loader>()->journal = &journal;
  engine.Frame(0.02f);
  // One pass only: the Loader disappears with its scene at the end of this frame, so it does not
  // ask for the load again.
  EXPECT_EQ(journal, (std::vector<std::string>{"MainMenu:Start", "MainMenu:Update", "MainMenu", "late:MainMenu"}));
  EXPECT_EQ(Loaded(), std::vector<std::string>{"Cutting"});
  EXPECT_EQ(ProbeOf("Cutting")->starts, 0);  // the new scene starts in the next frame
  engine.Frame(0.02f);
  EXPECT_EQ(ProbeOf("Cutting")->starts, 1);
}

TEST_F(Scenes, UnknownSceneIsALoggedErrorAndTheCurrentSceneRunsOn) {
  engine.scenes.LoadScene("MainMenu");
  engine.scenes.ApplyPending();
  engine.Frame(0.02f);
  // Created after the first frame, so the two lines expected below come from the two failing
  // calls, one each.
  Log::Capture log;
  EXPECT_FALSE(engine.scenes.LoadScene("Galery"));
  // Preview is registered but not loaded, which fails just as the unregistered name does.
  EXPECT_FALSE(engine.scenes.UnloadScene("Preview"));
  engine.Frame(0.02f);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains("'Galery' is not registered"));
  EXPECT_TRUE(log.Contains("Staying in 'MainMenu'"));
  EXPECT_EQ(Loaded(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(ProbeOf("MainMenu")->updates, 2);
}

TEST_F(Scenes, UnloadingASceneDestroysItsComponents) {
  engine.scenes.LoadScene("Cutting");
  engine.scenes.LoadScene("Preview", LoadSceneMode::Additive);
  engine.Frame(0.02f);
  int destroyedPreview = 0;
  // Possible only after the frame above, since the scene's objects do not exist until the pending
  // load is applied.
  engine.Find("Preview")->AddComponent<Watch>(&destroyedPreview);
  engine.scenes.UnloadScene("Preview");
  EXPECT_EQ(destroyedPreview, 0);
  engine.Frame(0.02f);
  EXPECT_EQ(destroyedPreview, 1);
  EXPECT_NE(engine.Find("Cutting"), nullptr);
}

TEST_F(Scenes, FindByNameAndTypeSeesActiveObjectsOfAllLoadedScenes) {
  engine.scenes.LoadScene("Cutting");
  engine.scenes.LoadScene("Preview", LoadSceneMode::Additive);
  engine.Frame(0.02f);
  Scene* preview = engine.scenes.GetSceneByName("Preview");
  ASSERT_NE(preview, nullptr);
  SceneObject* hidden = preview->CreateObject("Hidden");
  auto* hiddenMarker = hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  SceneObject* parent = preview->CreateObject("Tools");
  SceneObject* child = preview->CreateObject("Tools/Knife", &parent->transform);
  auto* childMarker = child->AddComponent<Marker>();

  EXPECT_EQ(engine.Find("Preview"), preview->Find("Preview"));
  EXPECT_EQ(engine.Find("Hidden"), nullptr);
  EXPECT_EQ(preview->FindIncludingInactive("Hidden"), hidden);
  // The marker on the hidden object was created first but is passed over because its object is
  // inactive.
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), childMarker);
  EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 2u);
  EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 2u);

  parent->SetActive(false);  // an inactive parent hides its children
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
  // With inactive objects included, the hidden marker is found first, ahead of the child's.
  EXPECT_EQ(engine.FindObjectOfType<Marker>(true), hiddenMarker);
  EXPECT_EQ(engine.Find("Tools/Knife"), nullptr);
}

TEST(EngineServices, RandomIsSeedableAndTimeAdvances) {
  Engine engine;
  engine.random.Seed(42);
  std::vector<uint32_t> a;
  for (int i = 0; i < 4; ++i) a.push_back(engine.random.NextU32());
  engine.random.Seed(42);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(engine.random.NextU32(), a[static_cast<size_t>(i)]);
  for (int i = 0; i < 100; ++i) {
    float v = engine.random.Range(-2.0f, 3.0f);
    EXPECT_GE(v, -2.0f);
    EXPECT_LE(v, 3.0f);
    // The integer form excludes its upper bound, so k is 0, 1 or 2, while the float check above
    // also admits 3.0.
    int k = engine.random.Range(0, 3);
    EXPECT_GE(k, 0);
    EXPECT_LT(k, 3);
  }
  for (int i = 0; i < 20; ++i) {
    // The width of this range is 2^32 - 1, which does not fit in an int: computing it as a signed
    // difference would overflow.
    int wide = engine.random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
  }
  // An empty range gives back its lower bound instead of dividing by a width of zero.
  EXPECT_EQ(engine.random.Range(5, 5), 5);
  EXPECT_FLOAT_EQ(engine.time.fixedDeltaTime, 0.02f);
  engine.Frame(0.25f);
  engine.Frame(0.5f);
  // 0.25 + 0.5: the clock adds up the frame lengths, while deltaTime holds just the last one.
  EXPECT_FLOAT_EQ(engine.time.time, 0.75f);
  EXPECT_FLOAT_EQ(engine.time.deltaTime, 0.5f);
  EXPECT_EQ(engine.time.frameCount, 2);
}
