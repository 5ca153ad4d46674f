/*
 * Plays keyframed states on independent layers. Play selects a layer's state and start time;
 * Advance moves that time on, writes the track values through Apply, fires the events passed and
 * moves on to a follow-up state when one ends. Event handlers may call back into the animator, so
 * Advance copies what it needs before firing and looks the layer up again afterwards.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace qh {

AnimatorState& AnimatorState::AddTrack(std::vector<Keyframe> keys, std::function<void(float)> apply) {
  // Sample relies on this order. Being stable, the sort keeps keys of equal time as given, so two
  // of them make a jump: the first value holds at that exact time, the second just after it.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks.push_back({std::move(keys), std::move(apply)});
  return *this;
}

AnimatorState& AnimatorState::AddEvent(float time, std::function<void()> fire) {
  events.push_back({time, std::move(fire)});
  return *this;
}

float AnimatorState::Sample(const std::vector<Keyframe>& k, float t) {
  if (k.empty()) return 0;
  if (t <= k.front().time) return k.front().value;
  // Finds the first key at or after t and blends from the one before. Keys (0, 0) and (2, 10) at t
  // = 0.5 give f = 0.25 and a value of 2.5.
  for (size_t i = 1; i < k.size(); ++i)
    if (t <= k[i].time) {
      float span = k[i].time - k[i - 1].time;
      float f = span > 0 ? (t - k[i - 1].time) / span : 1;
      return k[i - 1].value + (k[i].value - k[i - 1].value) * f;
    }
  return k.back().value;
}

// A negative layer means layer 0, and gaps up to the index are filled with empty layers. Use the
// returned reference before adding another state to the same layer, as growth can move the states.
AnimatorState& Animator::AddState(AnimatorState s, int layer) {
  if (layer < 0) layer = 0;
  if (static_cast<int>(layers_.size()) <= layer) layers_.resize(static_cast<size_t>(layer) + 1);
  auto& states = layers_[static_cast<size_t>(layer)].states;
  states.push_back(std::move(s));
  return states.back();
}

bool Animator::HasState(const std::string& name, int layer) const {
  for (size_t li = 0; li < layers_.size(); ++li) {
    if (layer >= 0 && static_cast<int>(li) != layer) continue;
    for (auto& s : layers_[li].states)
      if (s.name == name) return true;
  }
  return false;
}

bool Animator::Play(const std::string& name, int layer, float nt) {
  for (size_t li = 0; li < layers_.size(); ++li) {
    if (layer >= 0 && static_cast<int>(li) != layer) continue;
    Layer& l = layers_[li];
    for (size_t si = 0; si < l.states.size(); ++si)
      if (l.states[si].name == name) {
        l.current = static_cast<int>(si);
        // Normalised time becomes seconds: 0.5 in a state 3 seconds long starts at 1.5.
        l.time = std::clamp(nt, 0.0f, 1.0f) * l.states[si].length;
        // Shows the starting values at once instead of at the next Advance; no events are fired
        // here.
        Apply(l);
        return true;
      }
  }
  Log::Write("Animator on \"" + (sceneObject() ? sceneObject()->name : std::string()) + "\": no state \"" + name + "\"");
  return false;
}

std::string Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return "";
  const Layer& l = layers_[static_cast<size_t>(layer)];
  return l.current < 0 ? "" : l.states[static_cast<size_t>(l.current)].name;
}

float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (l.current < 0) return 0;
  float len = l.states[static_cast<size_t>(l.current)].length;
  // A state without length counts as finished.
  return len > 0 ? l.time / len : 1;
}

// A non-looping state resting at its end is still current, so it counts as playing.
bool Animator::IsPlaying(const std::string& name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (currentStateName(static_cast<int>(i)) == name) return true;
  return false;
}

// Tracks run in the order they were added, so if two drive the same value, the later one wins.
void Animator::Apply(Layer& l) {
  if (l.current < 0) return;
  const AnimatorState& s = l.states[static_cast<size_t>(l.current)];
  for (auto& tr : s.tracks)
    if (tr.apply) tr.apply(AnimatorState::Sample(tr.keys, l.time));
}

void Animator::Advance(float dt) {
  for (size_t li = 0; li < layers_.size(); ++li) {
    Layer* l = &layers_[li];
    if (l->current < 0) continue;
    int playing = l->current;
    const AnimatorState* s = &l->states[static_cast<size_t>(playing)];
    float len = std::max(s->length, 0.0f);
    float from = l->time, to = from + dt * speed;
    bool ended = false;
    if (!s->loop && to >= len) {
      to = len;
      // True only in the step that reaches the end; a state already resting there has from == len
      // and does not end again. A zero-length state has no such step, so it is let through
      // separately.
      ended = from < len || len == 0;
    }
    // Events in (from, to]; a loop wraps, firing the events of each pass it crosses.
    std::vector<std::function<void()>> fire;
    if (s->loop && len > 0) {
      float start = from;
      // Works in unwrapped time, one pass at a time. With length 2, from 1.5 and to 2.5, the first
      // pass covers (1.5, 2] and the second (2, 2.5], where an event at 0.5 counts as 2.5 and
      // fires; the time then wraps to 0.5.
      while (to > start) {
        float passEnd = std::min(to, (std::floor(start / len) + 1) * len);
        float base = std::floor(start / len) * len;
        for (auto& e : s->events)
          if (base + e.time > start && base + e.time <= passEnd) fire.push_back(e.fire);
        start = passEnd;
      }
      to = std::fmod(to, len);
    } else {
      // The interval leaves out its start, so an event at time 0 needs its own case on the first
      // step; requiring dt > 0 keeps a zero step from firing it early and again later.
      for (auto& e : s->events)
        if ((e.time > from || (from == 0 && e.time == 0 && dt > 0)) && e.time <= to) fire.push_back(e.fire);
    }
    // Time and tracks are updated before the events fire, so handlers see the new position.
    l->time = to;
    Apply(*l);
    // Copied now, because a handler that adds states can move the storage s points into.
    std::string next = ended ? s->next : std::string();
    for (auto& f : fire)
      if (f) f();
    // An event may have started another state: leave that alone.
    l = &layers_[li];
    // The next state starts at 0 and time beyond the end is dropped: with length 1, stepping 0.3
    // from 0.9 does not carry the extra 0.2 over.
    if (ended && !next.empty() && l->current == playing) Play(next, static_cast<int>(li));
  }
}

void Animator::Update() { Advance(time().deltaTime); }

}  // namespace qh
