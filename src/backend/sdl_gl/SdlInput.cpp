/*
 * Translates SDL events one at a time into queued calls on the engine's input. Feed picks the
 * case, converts positions to drawable pixels with y pointing up, and remembers which fingers and
 * which left-button press are still active. The conversions use the sizes last given to
 * SetViewSize, so that must be called before positions are fed and again after a resize. Feed's
 * result only reports a request to close; it does not say whether the event was used.
 */
#include "backend/sdl_gl/SdlInput.h"

#include "engine/input/Input.h"

namespace qh {

namespace {
// On false `out` is left unset, so the caller must test the result before reading the key.
bool MapKey(SDL_Keycode k, Key& out) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: out = Key::Escape; return true;
    case SDLK_r: out = Key::R; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Return; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_a: out = Key::A; return true;
    case SDLK_d: out = Key::D; return true;
    case SDLK_s: out = Key::S; return true;
    case SDLK_w: out = Key::W; return true;
    case SDLK_p: out = Key::P; return true;
    case SDLK_t: out = Key::T; return true;
    case SDLK_F1: out = Key::F1; return true;
    case SDLK_F2: out = Key::F2; return true;
    default: return false;
  }
}
}  // namespace

// Sizes of zero or less are replaced, which keeps the scale in WindowToPixels from dividing by
// zero.
void SdlInput::SetViewSize(int ww, int wh, int pw, int ph) {
  windowW_ = ww > 0 ? ww : 1;
  windowH_ = wh > 0 ? wh : 1;
  pixelW_ = pw > 0 ? pw : windowW_;
  pixelH_ = ph > 0 ? ph : windowH_;
}

// With an 800x600 window and a 1600x1200 drawable, the point (100, 50) becomes (200, (600 - 50) *
// 2) = (200, 1100).
Vec2 SdlInput::WindowToPixels(float x, float y) const {
  float sx = static_cast<float>(pixelW_) / static_cast<float>(windowW_);
  float sy = static_cast<float>(pixelH_) / static_cast<float>(windowH_);
  return {x * sx, (static_cast<float>(windowH_) - y) * sy};
}

Vec2 SdlInput::NormalisedToPixels(float x, float y) const {
  return {x * static_cast<float>(pixelW_), (1.0f - y) * static_cast<float>(pixelH_)};
}

int SdlInput::FingerIndex(SDL_FingerID id, bool create) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest index not in use, as touch screens number their fingers.
  int idx = 0;
  // Each clash moves to the next index and restarts the scan, because the map is ordered by finger
  // id, not by index. With 0 and 2 in use, 0 clashes, 1 is free and is returned.
  for (bool taken = true; taken; ) {
    taken = false;
    for (auto& [k, v] : fingers_)
      if (v == idx) {
        taken = true;
        ++idx;
        break;
      }
  }
  fingers_[id] = idx;
  return idx;
}

bool SdlInput::Feed(const SDL_Event& e, Input& in) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
        // A release outside the window never arrives: end the drag here.
        in.QueueMouseButton(0, false);
        mouseDown_ = false;
      }
      return false;
    case SDL_MOUSEMOTION:
      // Touches also arrive as mouse events; the finger events handle them.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      in.QueueMouseMove(WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b < 0) return false;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      in.QueueMouseMove(WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      in.QueueMouseButton(b, down);
      // Only the left button is remembered, as it is the one released on focus loss.
      if (b == 0) mouseDown_ = down;
      return false;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      in.QueueMouseWheel({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
      return false;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // With mouse-to-touch emulation the mouse also reports fingers: it is handled above.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      Vec2 p = NormalisedToPixels(e.tfinger.x, e.tfinger.y);
      // Only a finger going down may claim an index; motion and lift look up the one it already
      // has.
      int idx = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (idx < 0) return false;  // a finger that went down before we listened
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
      in.QueueTouch(idx, phase, p);
      // The first finger down while no primary is held becomes the pointer. If it lifts while
      // others stay down, none of them takes over; the next finger to go down does.
      if (e.type == SDL_FINGERDOWN && !primaryDown_) {
        primaryDown_ = true;
        primary_ = e.tfinger.fingerId;
        in.QueuePress(p);
      } else if (primaryDown_ && e.tfinger.fingerId == primary_) {
        // The move comes before the release, so the pointer is let go at the finger's last
        // position.
        in.QueueMouseMove(p);
        if (e.type == SDL_FINGERUP) {
          in.QueueRelease();
          primaryDown_ = false;
        }
      }
      // Erased only after the Ended touch is queued under its index, which the next finger may
      // then reuse.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      return false;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return false;
      Key k;
      if (MapKey(e.key.keysym.sym, k)) in.QueueKey(k, e.type == SDL_KEYDOWN);
      return false;
    }
    default:
      return false;
  }
}

}  // namespace qh
