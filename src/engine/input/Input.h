#pragma once
// Input state of one frame. A backend (or a test script) queues device events; the frame
// loop turns them into this frame's down / held / up flags and touch phases.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec.h"

namespace qh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // pixels, bottom-left origin
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key {
  Escape,  // also the device's back key
  R,
  Space,
  Return,
  Left,
  Right,
  Up,
  Down,
  A, D, S, W, P, T, F1, F2, Q,
  Count
};

// "Escape", "R", ... (null-terminated table order of Key).
const char* KeyName(Key k);
bool KeyFromName(const std::string& name, Key& out);

class Input {
 public:
  // Read side (game code).
  Vec2 mousePosition() const { return mouse_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  // Wheel turned this frame: y > 0 away from the user (scroll up), in notches.
  Vec2 mouseScrollDelta() const { return scroll_; }
  bool GetMouseButtonDown(int b) const { return valid(b) && down_[b]; }
  bool GetMouseButton(int b) const { return valid(b) && held_[b]; }
  bool GetMouseButtonUp(int b) const { return valid(b) && up_[b]; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKey(Key k) const { return validKey(k) && keyHeld_[idx(k)]; }
  bool GetKeyDown(Key k) const { return validKey(k) && keyDown_[idx(k)]; }
  bool GetKeyUp(Key k) const { return validKey(k) && keyUp_[idx(k)]; }
  bool anyKeyDown() const;
  // The player (not the game's own queued input) pressed or released a mouse button this frame.
  bool playerButtonEvent() const { return playerButton_; }

  // Feed side (backend or script); takes effect at the next BeginFrame.
  void QueueMouseMove(Vec2 pixels);
  void QueueMouseButton(int button, bool down);
  void QueueTouch(int fingerId, TouchPhase phase, Vec2 pixels);  // Began, Moved, Ended or Canceled
  void QueueKey(Key k, bool down);
  void QueueMouseWheel(Vec2 notches);
  // Convenience for scripts: pointer pressed / released at a place.
  void QueuePress(Vec2 pixels) { QueueMouseMove(pixels); QueueMouseButton(0, true); }
  void QueueRelease() { QueueMouseButton(0, false); }

  // Input the game queues for itself (the demonstration) rather than the player's. While such a
  // press holds a button, the player's pointer moves wait aside, a release by the player is not
  // the game's, and the player's own press takes the button over as a fresh press at the
  // player's place: with one desktop mouse, the player's press must still count when made.
  // While the player holds a button, the game's own moves and release leave it alone.
  class Automatic {
   public:
    explicit Automatic(Input& in) : in_(in), was_(in.automatic_) { in.automatic_ = true; }
    ~Automatic() { in_.automatic_ = was_; }
    Automatic(const Automatic&) = delete;
    Automatic& operator=(const Automatic&) = delete;

   private:
    Input& in_;
    bool was_;
  };

  // Frame loop.
  void BeginFrame();
  void Reset();

 private:
  static bool valid(int b) { return b >= 0 && b < 3; }
  static size_t idx(Key k) { return static_cast<size_t>(k); }
  static bool validKey(Key k) { return idx(k) < kKeys; }
  struct Event {
    enum Kind { MouseMove, MouseButton, TouchEv, KeyEv, Wheel } kind;
    int a = 0;
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vec2 pos;
    bool automatic = false;
  };
  void Queue(Event e) {
    e.automatic = automatic_;
    queue_.push_back(e);
  }
  bool automatic_ = false, playerButton_ = false;
  std::array<bool, 3> automaticHold_{};
  Vec2 playerMouse_;
  std::vector<Event> queue_;
  Vec2 mouse_, mouseDelta_, scroll_;
  std::array<bool, 3> down_{}, held_{}, up_{};
  std::vector<Touch> touches_;
  // Touches that began and ended within one frame: shown as Began first, ended next frame.
  std::vector<std::pair<int, TouchPhase>> deferredEnds_;
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> keyHeld_{}, keyDown_{}, keyUp_{};
};

}  // namespace qh
