#pragma once
// The turning layout built headless, driven only through the real input path: the pointer is
// queued on the engine's input and every step is a whole Engine::Frame.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "control/Knob.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "lathe/Lathe.h"
#include "profile/WoodProfile.h"
#include "scenes/TurningLayout.h"
#include "engine/core/Mathf.h"

namespace qh::testing {

class TurningRig {
 public:
  static constexpr float kDt = 0.02f;

  explicit TurningRig(const TurningLayoutOptions& options = {}) {
    engine.screen = {1280, 720, 96};
    TurningLayoutOptions opts = options;
    engine.scenes.Register("Turning", [this, opts](Scene& s) { o = BuildTurningLayout(s, opts); });
    engine.scenes.LoadScene("Turning");
    engine.scenes.ApplyPending();
    Frame();  // starts
  }

  // What the start/stop control does for the tools: spin up and show them.
  void StartLathe() {
    o.lathe->StartLathe();
    o.tools->SetActive(true);
    Frame();
  }
  void StopLathe() {
    o.lathe->StopLathe();
    o.tools->SetActive(false);
    Frame();
  }

  void Frame(float dt = kDt) { engine.Frame(dt); }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  // Screen pixel of a world point in the tool's plane, through the scene's camera.
  Vec2 Pixel(Vec3 world) const {
    Vec3 s = o.camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  Vec3 InToolPlane(Vec2 xy) const { return {xy.x, xy.y, o.tool->transform().position().z}; }

  // Pointer down on the tool's own origin (no grab offset), for one frame.
  void PressOnTool() { PressAt(Pixel(ToolPosition())); }
  void PressAt(Vec2 pixel) {
    engine.input.QueuePress(pixel);
    Frame();
  }
  // The pointer to a world point of the tool's plane in one frame.
  void MoveTo(Vec2 worldXY) {
    engine.input.QueueMouseMove(Pixel(InToolPlane(worldXY)));
    Frame();
  }
  // The pointer from where it is to a world point over `frames` frames, in equal steps.
  void DragTo(Vec2 worldXY, int frames) {
    Vec2 from = Pointer();
    for (int i = 1; i <= frames; ++i) MoveTo(from + (worldXY - from) * (static_cast<float>(i) / static_cast<float>(frames)));
  }
  void Release() {
    engine.input.QueueRelease();
    Frame();
  }
  // The pointer's point on the tool's plane.
  Vec2 Pointer() const { return o.motion->newPosition.xy(); }

  // A knob grabbed at its holder and turned by `turns` (clockwise positive) in steps of at most
  // 0.02 turn, one frame each; the finger stays on the dial's rim.
  void GrabKnob(Knob* k) { PressAt(RectTransform::Of(k->HolderGO)->ScreenCenter()); }
  void TurnKnob(Knob* k, float turns, float stepTurns = 0.02f) {
    Vec2 c = RectTransform::Of(k->sceneObject())->ScreenCenter();
    Vec2 h = RectTransform::Of(k->HolderGO)->ScreenCenter() - c;
    float start = std::atan2(h.x, h.y) / (2 * Mathf::PI);
    float r = std::sqrt(h.x * h.x + h.y * h.y);
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turns) / stepTurns)));
    for (int i = 1; i <= steps; ++i) {
      float a = (start + turns * static_cast<float>(i) / static_cast<float>(steps)) * 2 * Mathf::PI;
      engine.input.QueueMouseMove(c + Vec2{std::sin(a), std::cos(a)} * r);
      Frame();
    }
  }

  Vec3 ToolPosition() const { return o.tool->transform().position(); }
  // World point of the middle of the tool's cutting end (front view: its top).
  Vec3 EdgeTip() const { return o.tool->transform().TransformPoint({o.tool->width / 2, o.tool->height, 0}); }
  // The profile in its own plane (x along the axis from the left end, y = -radius).
  std::vector<Vec2> Profile() const { return o.profile->GetProfilePoints(false); }
  // Profile x of a world x.
  float ProfileX(float worldX) const { return worldX - o.profile->transform().position().x; }
  // The level of the surface closest to the axis over [x0, x1] (profile space): the bottom of
  // a groove cut there. Points on or above the axis count too.
  float GrooveBottom(float x0, float x1) const {
    float best = -std::numeric_limits<float>::max();
    for (Vec2 p : Profile())
      if (p.x >= x0 && p.x <= x1) best = std::max(best, p.y);
    return best;
  }
  // The lowest point of the profile (the largest radius, negated) over [x0, x1].
  float Lowest(float x0, float x1) const {
    float best = std::numeric_limits<float>::max();
    for (Vec2 p : Profile())
      if (p.x >= x0 && p.x <= x1) best = std::min(best, p.y);
    return best;
  }

  Engine engine;
  TurningObjects o;
};

}  // namespace qh::testing
