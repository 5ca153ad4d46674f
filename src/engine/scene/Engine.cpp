/*
 * Runs the frame loop and the routines of components. Frame advances the clock, then goes through
 * Start, the fixed steps, Update and LateUpdate, resumes waiting routines around rendering, and
 * only at the end removes destroyed objects and applies pending scene changes. Routines are kept
 * by pointer, so a reference to one survives growth of the list while it runs.
 */
#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace qh {

namespace {
Engine* g_current = nullptr;
}

// The newest engine becomes the current one and remembers its predecessor, which the destructor
// restores.
Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
  // Scenes go first: their components may stop routines.
  while (!scenes.scenes().empty()) {
    scenes.UnloadScene(scenes.scenes().back()->name());
    scenes.ApplyPending();
  }
  routines_.clear();
  if (g_current == this) g_current = previous_;
}

Engine* Engine::current() { return g_current; }

SceneObject* Engine::Find(std::string_view name) const {
  for (auto& s : scenes.scenes())
    if (SceneObject* o = s->Find(name)) return o;
  return nullptr;
}

RoutineId Engine::StartRoutine(Component* owner, Routine r) {
  auto run = std::make_unique<Running>();
  run->id = nextRoutine_++;
  run->owner = owner;
  run->routine = std::move(r);
  Running& ref = *run;
  routines_.push_back(std::move(run));
  RoutineId id = ref.id;
  Step(ref);  // may start other routines: ref stays valid (held by pointer)
  return id;
}

void Engine::Step(Running& r) {
  // The guard also runs when resume throws, so the routine does not stay marked as stepping, and a
  // stop requested meanwhile is carried out.
  struct Guard {
    Running& r;
    ~Guard() {
      r.stepping = false;
      if (r.stopRequested) r.routine = Routine();
    }
  } guard{r};
  r.stepping = true;
  r.routine.resume();
  if (r.stopRequested || r.routine.done()) return;
  auto& p = r.routine.promise();
  if (p.wait == Routine::Wait::Seconds) r.resumeAt = time.time + p.seconds;
  // Holds back a routine that waits again within this frame, so even a wait of zero seconds lasts
  // until the next one.
  r.readyFrame = time.frameCount + 1;
}

void Engine::Stop(Running& r) {
  // A routine may stop itself, and its state must not be replaced while it is running; Step's
  // guard does that afterwards.
  if (r.stepping)
    r.stopRequested = true;
  else
    r.routine = Routine();
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r && r->id == id) Stop(*r);
}

void Engine::StopRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (r && r->owner == owner) Stop(*r);
}

void Engine::ResumeRoutines(Routine::Wait which) {
  // Routines started while resuming wait for a later pass.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Running* r = routines_[i].get();
    if (r->routine.done() || r->stopRequested) continue;
    if (r->owner && (r->owner->sceneObject()->destroyed() || !r->owner->sceneObject()->activeInHierarchy())) {
      // A deactivated object's routines end; so do a destroyed one's, from the moment of Destroy.
      r->routine = Routine();
      continue;
    }
    auto w = r->routine.promise().wait;
    if (w != which) continue;
    bool ready = false;
    if (w == Routine::Wait::Seconds) ready = time.time >= r->resumeAt && time.frameCount >= r->readyFrame;
    else if (w == Routine::Wait::NextFrame) ready = time.frameCount >= r->readyFrame;
    else if (w == Routine::Wait::EndOfFrame) ready = true;
    if (ready) Step(*r);
  }
  // A routine still being stepped stays in the list, since Step holds a reference to it.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const std::unique_ptr<Running>& r) {
                    return !r->stepping && (r->routine.done() || r->stopRequested);
                  }),
                  routines_.end());
}

void Engine::Frame(float dt) {
  time.deltaTime = dt;
  time.time += dt;
  time.frameCount++;
  input.BeginFrame();

  auto forEach = [&](auto fn) {
    // Snapshot: scenes and objects created during this pass wait for the next frame (objects
    // are only ever appended during a frame; destroyed ones leave at its end).
    frameScenes_.clear();
    for (auto& s : scenes.scenes()) frameScenes_.push_back(s.get());
    for (Scene* s : frameScenes_) {
      const size_t count = s->objects().size();
      for (size_t k = 0; k < count; ++k) {
        SceneObject* o = s->objects()[k].get();
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        size_t nc = o->components().size();
        for (size_t i = 0; i < nc && i < o->components().size(); ++i) {
          Component* c = o->components()[i].get();
          // Tested for each component, because an earlier callback may have disabled it or
          // destroyed the object.
          if (!c->enabled || o->destroyed() || !o->activeInHierarchy()) continue;
          fn(c);
        }
      }
    }
  };
  forEach([](Component* c) {
    // Components added or enabled after this pass have not started, so the later passes skip them
    // until a coming frame has run Start.
    if (!c->started_) {
      c->started_ = true;
      c->Start();
    }
  });
  // Fixed steps catch up with the frame time; during them deltaTime is the fixed step.
  if (time.fixedDeltaTime > 0) {
    fixedOwed_ += std::clamp(dt, 0.0f, time.maximumDeltaTime);
    const float frameDelta = time.deltaTime;
    // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
    // 0.01 owed. The small tolerance keeps rounding from delaying a step that is due.
    while (fixedOwed_ >= time.fixedDeltaTime - 1e-6) {
      fixedOwed_ -= time.fixedDeltaTime;
      time.fixedTime += time.fixedDeltaTime;
      time.deltaTime = time.fixedDeltaTime;
      forEach([](Component* c) {
        if (c->started_) c->FixedUpdate();
      });
    }
    time.deltaTime = frameDelta;
  }
  forEach([](Component* c) {
    if (c->started_) c->Update();
  });
  forEach([](Component* c) {
    if (c->started_) c->LateUpdate();
  });
  ResumeRoutines(Routine::Wait::NextFrame);
  ResumeRoutines(Routine::Wait::Seconds);
  if (onRender) onRender(*this);
  // Has no frame check, so a routine that began this wait in one of the passes above resumes in
  // the same frame, after rendering.
  ResumeRoutines(Routine::Wait::EndOfFrame);
  for (auto& s : scenes.scenes()) s->RemoveDestroyed();
  scenes.ApplyPending();
}

}  // namespace qh
