#pragma once
// Eases a scene object's world position and rotation (and optionally a float) from where it
// stands to a target over Duration seconds, shaped by one of Robert Penner's curves.
// EasingAlongLine can follow a Catmull-Rom curve through points instead.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

enum class Ease : int {
  EaseInQuad = 0,
  EaseOutQuad = 1,
  EaseInOutQuad = 2,
  EaseInCubic = 3,
  EaseOutCubic = 4,
  EaseInOutCubic = 5,
  EaseInQuart = 6,
  EaseOutQuart = 7,
  EaseInOutQuart = 8,
  EaseInQuint = 9,
  EaseOutQuint = 10,
  EaseInOutQuint = 11,
  EaseInSine = 12,
  EaseOutSine = 13,
  EaseInOutSine = 14,
  EaseInExpo = 15,
  EaseOutExpo = 16,
  EaseInOutExpo = 17,
  EaseInCirc = 18,
  EaseOutCirc = 19,
  EaseInOutCirc = 20,
  Linear = 21,
  Spring = 22,
  EaseInBounce = 23,
  EaseOutBounce = 24,
  EaseInOutBounce = 25,
  EaseInBack = 26,
  EaseOutBack = 27,
  EaseInOutBack = 28,
  EaseInElastic = 29,
  EaseOutElastic = 30,
  EaseInOutElastic = 31,
};

// f(start, end, t) for t in [0, 1]; every curve gives start at 0 and end at 1.
using EaseFunction = float (*)(float start, float end, float value);

struct EasingFunction {
  // Linear for a value outside the table.
  static EaseFunction Get(qh::Ease ease);

  static float Linear(float start, float end, float value);
  static float Spring(float start, float end, float value);
  static float EaseInQuad(float start, float end, float value);
  static float EaseOutQuad(float start, float end, float value);
  static float EaseInOutQuad(float start, float end, float value);
  static float EaseInCubic(float start, float end, float value);
  static float EaseOutCubic(float start, float end, float value);
  static float EaseInOutCubic(float start, float end, float value);
  static float EaseInQuart(float start, float end, float value);
  static float EaseOutQuart(float start, float end, float value);
  static float EaseInOutQuart(float start, float end, float value);
  static float EaseInQuint(float start, float end, float value);
  static float EaseOutQuint(float start, float end, float value);
  static float EaseInOutQuint(float start, float end, float value);
  static float EaseInSine(float start, float end, float value);
  static float EaseOutSine(float start, float end, float value);
  static float EaseInOutSine(float start, float end, float value);
  static float EaseInExpo(float start, float end, float value);
  static float EaseOutExpo(float start, float end, float value);
  static float EaseInOutExpo(float start, float end, float value);
  static float EaseInCirc(float start, float end, float value);
  static float EaseOutCirc(float start, float end, float value);
  static float EaseInOutCirc(float start, float end, float value);
  static float EaseInBounce(float start, float end, float value);
  static float EaseOutBounce(float start, float end, float value);
  static float EaseInOutBounce(float start, float end, float value);
  static float EaseInBack(float start, float end, float value);
  static float EaseOutBack(float start, float end, float value);
  static float EaseInOutBack(float start, float end, float value);
  static float EaseInElastic(float start, float end, float value);
  static float EaseOutElastic(float start, float end, float value);
  static float EaseInOutElastic(float start, float end, float value);
};

class Easing : public Component {
 public:
  qh::Ease Ease = qh::Ease::EaseInQuad;
  float Progress = 0;
  bool IsRunning = false;
  float Duration = 1;
  bool ChangePosition = false;
  Vec3 StartPosition;
  Vec3 EndPosition;
  bool ChangeRotation = false;
  Vec3 StartRotation;
  Vec3 EndRotation;
  bool UseOnValueChanged = false;
  float StartValue = 0;
  float EndValue = 0;
  float NewValue = 0;
  Event<float> onValueChanged;
  std::function<void()> OnEndEasing;
  EaseFunction easeFunction = nullptr;

  // Starts (or restarts) from the object's present world position and rotation.
  virtual void StartEasing();
  virtual void Updatevalues();

  void Update() override;
};

// A chain of Catmull-Rom segments through points, parametrised by the share of the
// polyline length.
class WholeCurve {
 public:
  WholeCurve() = default;
  explicit WholeCurve(std::vector<Vec3> points);
  virtual ~WholeCurve() = default;

  std::vector<Vec3> points;
  std::vector<float> partsProportions;

  // phase clamped to [0, 1]; past every segment: the last point at 1, else the zero vector.
  Vec3 GetPointOnCurve(float phase) const;
  virtual Vec3 GetPointFrom2Points(int pointNr, float delta) const;
  // Index clamped to [0, count - 1]; the zero vector for a curve without points.
  Vec3 GetPoint(int pointNr) const;
};

struct CurveCatmullRom3D {
  static Vec3 GetCatmullRomPosition(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3);
};

class EasingAlongLine : public Easing {
 public:
  bool UseLinePoints = false;
  std::vector<Vec3> LinePoints;
  WholeCurve easingCurve;

  void StartEasing() override;
  // With UseLinePoints the position follows the curve at phase NewValue.
  void Updatevalues() override;
};

}  // namespace qh
