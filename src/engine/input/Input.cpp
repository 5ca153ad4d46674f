/*
 * Device events gather in a queue and change nothing until BeginFrame, which clears the last
 * frame's edge flags, ages the touches, then replays the queue in order and empties it. Held state
 * carries over between frames, while down and up flags last for one. Mouse events are also sorted
 * by whether the player or the game queued them, and that decides who moves the pointer and owns a
 * held button.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace qh {

static const char* const kKeyNames[] = {"Escape", "R", "Space", "Return", "Left", "Right", "Up", "Down",
                                        "A", "D", "S", "W", "P", "T", "F1", "F2", "Q"};
// Catches a missing or extra name but not two swapped ones; the table must follow the order of Key
// by hand.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));

const char* KeyName(Key k) { return k < Key::Count ? kKeyNames[static_cast<size_t>(k)] : "?"; }

// The match is exact, case included, and `out` is left untouched on failure. "Back" is a second
// name for Escape, which KeyName still reports as "Escape".
bool KeyFromName(const std::string& name, Key& out) {
  for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i)
    if (name == kKeyNames[i]) {
      out = static_cast<Key>(i);
      return true;
    }
  if (name == "Back") {
    out = Key::Escape;
    return true;
  }
  return false;
}

// Counts fresh mouse button presses as well as keys, but not touches.
bool Input::anyKeyDown() const {
  return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }) ||
         std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

void Input::QueueMouseMove(Vec2 p) { Queue({Event::MouseMove, 0, false, TouchPhase::Moved, p}); }
void Input::QueueMouseButton(int b, bool d) { Queue({Event::MouseButton, b, d, TouchPhase::Began, {}}); }
void Input::QueueTouch(int id, TouchPhase ph, Vec2 p) { Queue({Event::TouchEv, id, false, ph, p}); }
void Input::QueueMouseWheel(Vec2 n) { Queue({Event::Wheel, 0, false, TouchPhase::Began, n}); }
void Input::QueueKey(Key k, bool d) { Queue({Event::KeyEv, static_cast<int>(k), d, TouchPhase::Began, {}}); }

// Held buttons and keys are dropped without an up flag. The pointer position stays, so the next
// delta is measured from it.
void Input::Reset() {
  queue_.clear();
  deferredEnds_.clear();
  touches_.clear();
  down_ = held_ = up_ = {};
  automaticHold_ = {};
  playerButton_ = false;
  keyHeld_ = keyDown_ = keyUp_ = {};
  mouseDelta_ = {};
  scroll_ = {};
}

void Input::BeginFrame() {
  down_ = up_ = {};
  keyDown_ = keyUp_ = {};
  playerButton_ = false;
  Vec2 before = mouse_;
  scroll_ = {};
  // Touches that ended last frame are gone; the rest stand still unless an event says otherwise.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // Must follow the loop above, which would overwrite these phases with Stationary. A tap within
  // one frame thus reads Began, then Ended in the next frame, and is erased in the one after.
  for (const auto& [id, phase] : deferredEnds_)
    for (auto& t : touches_)
      if (t.fingerId == id) t.phase = phase;
  deferredEnds_.clear();
  for (const Event& e : queue_) {
    switch (e.kind) {
      case Event::MouseMove: {
        // Remembered even when the move is held back below, so that a takeover can put the pointer
        // there.
        if (!e.automatic) playerMouse_ = e.pos;
        // Whoever holds a button leads the pointer; with none held, both do.
        bool heldForUs = false, heldByPlayer = false;
        for (size_t b = 0; b < held_.size(); ++b) {
          heldForUs = heldForUs || automaticHold_[b];
          heldByPlayer = heldByPlayer || (held_[b] && !automaticHold_[b]);
        }
        if (e.automatic ? !heldByPlayer : !heldForUs) mouse_ = e.pos;
        break;
      }
      case Event::Wheel:
        scroll_ += e.pos;
        break;
      case Event::MouseButton: {
        if (!valid(e.a)) break;
        const auto b = static_cast<size_t>(e.a);
        if (e.automatic) {
          // A press on a button already held is dropped, so the player's hold never turns into an
          // automatic one.
          if (e.down && !held_[b]) {
            down_[b] = held_[b] = automaticHold_[b] = true;
          } else if (!e.down && automaticHold_[b]) {
            up_[b] = true;
            held_[b] = automaticHold_[b] = false;
          }
          break;
        }
        playerButton_ = true;
        if (e.down) {
          // A takeover raises down again with no up in between, although the button was already
          // held.
          if (!held_[b] || automaticHold_[b]) down_[b] = true;
          if (automaticHold_[b]) mouse_ = playerMouse_;
          held_[b] = true;
          automaticHold_[b] = false;
        } else if (!automaticHold_[b]) {
          if (held_[b]) up_[b] = true;
          held_[b] = false;
        }
        break;
      }
      case Event::KeyEv: {
        size_t k = static_cast<size_t>(e.a);
        if (k >= kKeys) break;
        // Repeated down events for a held key raise no new edge.
        if (e.down && !keyHeld_[k]) keyDown_[k] = true;
        if (!e.down && keyHeld_[k]) keyUp_[k] = true;
        keyHeld_[k] = e.down;
        break;
      }
      case Event::TouchEv: {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.a; });
        if (e.phase == TouchPhase::Began) {
          if (it == touches_.end()) {
            touches_.push_back({e.a, e.pos, {}, TouchPhase::Began});
          } else {
            it->position = e.pos;
            it->phase = TouchPhase::Began;
          }
        } else if (it != touches_.end()) {
          // Sums all moves of the frame: x going 10, 13, 18 gives a delta of 8.
          it->deltaPosition += e.pos - it->position;
          it->position = e.pos;
          // A touch that began this frame stays "Began" through its first moves; a tap
          // that also ends in it reports its end in the next frame, so that no reader
          // misses its beginning.
          if (it->phase == TouchPhase::Began) {
            if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) deferredEnds_.push_back({e.a, e.phase});
            break;
          }
          it->phase = e.phase;
        }
        break;
      }
    }
  }
  queue_.clear();
  mouseDelta_ = mouse_ - before;
}

}  // namespace qh
