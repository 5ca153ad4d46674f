/*
 * Evaluates easing curves and moves scene objects along them. StartEasing records the starting
 * pose and picks the curve, Update advances Progress by the frame time, and Updatevalues computes
 * position, rotation and value afresh from the recorded start, so rounding does not build up from
 * frame to frame. EasingAlongLine then replaces the position with a point on a WholeCurve, using
 * NewValue as the phase; the easing itself writes NewValue only with UseOnValueChanged set. The
 * curve is built in StartEasing, so later edits to LinePoints take effect at the next start.
 */
#include "geometry/Easing.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace qh {

namespace {
// NaN fails both comparisons and is returned as it is.
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

// ---- Penner's equations (with the usual Spring) ---------------------------------------

float EasingFunction::Linear(float start, float end, float value) { return start + (end - start) * value; }

// The clamp matters because std::pow of a negative base with exponent 2.2 is NaN. The curve
// overshoots on its way: at 0.5 it already stands at about 1.05 of the distance, and it lands on 1
// because the sine term is multiplied by zero there.
float EasingFunction::Spring(float start, float end, float value) {
  value = Clamp01(value);
  value = (std::sin(value * Mathf::PI * (0.2f + 2.5f * value * value * value)) * std::pow(1.0f - value, 2.2f) + value) *
          (1.0f + (1.2f * (1.0f - value)));
  return start + (end - start) * value;
}

// Here and in most curves below, end is first turned into the distance to cover, which is why
// start is added back last.
float EasingFunction::EaseInQuad(float start, float end, float value) {
  end -= start;
  return end * value * value + start;
}
// At 0.5 this gives -0.5 * -1.5 = 0.75 of the distance.
float EasingFunction::EaseOutQuad(float start, float end, float value) {
  end -= start;
  return -end * value * (value - 2) + start;
}
float EasingFunction::EaseInOutQuad(float start, float end, float value) {
  // Doubling makes value run from 0 to 2, one unit for each half of the curve; both halves give
  // half the distance where they meet, at 1. Phase 0.75 becomes 1.5, then 0.5 after the decrement,
  // and yields 0.875.
  value /= 0.5f;
  end -= start;
  if (value < 1) return end * 0.5f * value * value + start;
  value--;
  return -end * 0.5f * (value * (value - 2) - 1) + start;
}

float EasingFunction::EaseInCubic(float start, float end, float value) {
  end -= start;
  return end * value * value * value + start;
}
float EasingFunction::EaseOutCubic(float start, float end, float value) {
  // Shifts value to -1..0, where the cube is negative; adding 1 turns it into a slowing rise. At
  // 0.5 the result is 1 - 0.125 = 0.875.
  value--;
  end -= start;
  return end * (value * value * value + 1) + start;
}
float EasingFunction::EaseInOutCubic(float start, float end, float value) {
  value /= 0.5f;
  end -= start;
  if (value < 1) return end * 0.5f * value * value * value + start;
  // The second half also runs over -1..0, so that it ends with zero slope: phase 0.75 gives -0.5
  // and 0.5 * (2 - 0.125) = 0.9375.
  value -= 2;
  return end * 0.5f * (value * value * value + 2) + start;
}

float EasingFunction::EaseInQuart(float start, float end, float value) {
  end -= start;
  return end * value * value * value * value + start;
}
float EasingFunction::EaseOutQuart(float start, float end, float value) {
  value--;
  end -= start;
  // An even power loses the sign of the shifted value, hence the negated form in place of the + 1
  // used for cubic and quint.
  return -end * (value * value * value * value - 1) + start;
}
float EasingFunction::EaseInOutQuart(float start, float end, float value) {
  value /= 0.5f;
  end -= start;
  if (value < 1) return end * 0.5f * value * value * value * value + start;
  value -= 2;
  return -end * 0.5f * (value * value * value * value - 2) + start;
}

float EasingFunction::EaseInQuint(float start, float end, float value) {
  end -= start;
  return end * value * value * value * value * value + start;
}
float EasingFunction::EaseOutQuint(float start, float end, float value) {
  value--;
  end -= start;
  return end * (value * value * value * value * value + 1) + start;
}
float EasingFunction::EaseInOutQuint(float start, float end, float value) {
  value /= 0.5f;
  end -= start;
  if (value < 1) return end * 0.5f * value * value * value * value * value + start;
  value -= 2;
  return end * 0.5f * (value * value * value * value * value + 2) + start;
}

float EasingFunction::EaseInSine(float start, float end, float value) {
  end -= start;
  // The cosine falls from 1 to 0 over a quarter turn, so the subtracted part shrinks from the full
  // distance to nothing.
  return -end * std::cos(value * (Mathf::PI * 0.5f)) + end + start;
}
float EasingFunction::EaseOutSine(float start, float end, float value) {
  end -= start;
  return end * std::sin(value * (Mathf::PI * 0.5f)) + start;
}
float EasingFunction::EaseInOutSine(float start, float end, float value) {
  end -= start;
  return -end * 0.5f * (std::cos(Mathf::PI * value) - 1) + start;
}

// The exponential curves jump the last 1/1024 at the ends; pin them so that t = 0 and 1 land exactly.
float EasingFunction::EaseInExpo(float start, float end, float value) {
  if (value == 0) return start;
  end -= start;
  return end * std::pow(2.0f, 10 * (value - 1)) + start;
}
float EasingFunction::EaseOutExpo(float start, float end, float value) {
  if (value == 1) return end;
  end -= start;
  return end * (-std::pow(2.0f, -10 * value) + 1) + start;
}
float EasingFunction::EaseInOutExpo(float start, float end, float value) {
  // Both ends are tested before the doubling, while value is still the phase.
  if (value == 0) return start;
  if (value == 1) return end;
  value /= 0.5f;
  end -= start;
  if (value < 1) return end * 0.5f * std::pow(2.0f, 10 * (value - 1)) + start;
  value--;
  return end * 0.5f * (-std::pow(2.0f, -10 * value) + 2) + start;
}

// Follows a quarter circle: at 0.6 the root is 0.8, which gives 0.2 of the distance. A value
// beyond 1 makes the root NaN, so the phase has to stay in range.
float EasingFunction::EaseInCirc(float start, float end, float value) {
  end -= start;
  return -end * (std::sqrt(1 - value * value) - 1) + start;
}
float EasingFunction::EaseOutCirc(float start, float end, float value) {
  value--;
  end -= start;
  return end * std::sqrt(1 - value * value) + start;
}
float EasingFunction::EaseInOutCirc(float start, float end, float value) {
  value /= 0.5f;
  end -= start;
  if (value < 1) return -end * 0.5f * (std::sqrt(1 - value * value) - 1) + start;
  value -= 2;
  return end * 0.5f * (std::sqrt(1 - value * value) + 1) + start;
}

// Four parabolas of equal steepness, 7.5625 = 2.75 * 2.75, so the first reaches the target at 1 /
// 2.75. Each later one is centred on its own interval and raised so that it meets the target at
// its ends, dipping to 0.75, 0.9375 and 0.984375. At 0.5 the second one gives 0.75 + 0.015625 =
// 0.765625.
float EasingFunction::EaseOutBounce(float start, float end, float value) {
  end -= start;
  if (value < (1 / 2.75f)) return end * (7.5625f * value * value) + start;
  if (value < (2 / 2.75f)) {
    value -= (1.5f / 2.75f);
    return end * (7.5625f * value * value + 0.75f) + start;
  }
  if (value < (2.5f / 2.75f)) {
    value -= (2.25f / 2.75f);
    return end * (7.5625f * value * value + 0.9375f) + start;
  }
  value -= (2.625f / 2.75f);
  return end * (7.5625f * value * value + 0.984375f) + start;
}
float EasingFunction::EaseInBounce(float start, float end, float value) {
  end -= start;
  // The out-curve played backwards and upside down. Passing 0 as start keeps the inner subtraction
  // from changing the distance.
  return end - EaseOutBounce(0, end, 1 - value) + start;
}
float EasingFunction::EaseInOutBounce(float start, float end, float value) {
  end -= start;
  // Each half plays a whole bounce over half the distance; phase 0.75 gives 0.765625 * 0.5 + 0.5,
  // about 0.883.
  if (value < 0.5f) return EaseInBounce(0, end, value * 2) * 0.5f + start;
  return EaseOutBounce(0, end, value * 2 - 1) * 0.5f + end * 0.5f + start;
}

// Runs backwards below start until value passes s / (s + 1), about 0.63; at 0.5 it stands near
// -0.088 of the distance. Users of the result must accept values outside start..end.
float EasingFunction::EaseInBack(float start, float end, float value) {
  end -= start;
  const float s = 1.70158f;
  return end * value * value * ((s + 1) * value - s) + start;
}
float EasingFunction::EaseOutBack(float start, float end, float value) {
  const float s = 1.70158f;
  end -= start;
  value = value - 1;
  return end * (value * value * ((s + 1) * value + s) + 1) + start;
}
float EasingFunction::EaseInOutBack(float start, float end, float value) {
  float s = 1.70158f;
  end -= start;
  value /= 0.5f;
  if (value < 1) {
    // The larger s deepens the overshoot, since each half covers only half the distance. Both
    // branches need the same factor to stay symmetrical.
    s *= 1.525f;
    return end * 0.5f * (value * value * (((s + 1) * value) - s)) + start;
  }
  value -= 2;
  s *= 1.525f;
  return end * 0.5f * (value * value * (((s + 1) * value) + s) + 2) + start;
}

// A sine of period p whose amplitude doubles with every tenth of the phase. The shift s is a
// quarter period, so the wave is at its peak when value reaches 1 and meets the target there.
float EasingFunction::EaseInElastic(float start, float end, float value) {
  end -= start;
  const float p = 0.3f;
  if (value == 0) return start;
  // end already holds the distance here, so the target is start + end.
  if (value == 1) return start + end;
  const float a = end, s = p / 4;
  value -= 1;
  return -(a * std::pow(2.0f, 10 * value) * std::sin((value - s) * (2 * Mathf::PI) / p)) + start;
}
float EasingFunction::EaseOutElastic(float start, float end, float value) {
  end -= start;
  const float p = 0.3f;
  if (value == 0) return start;
  if (value == 1) return start + end;
  const float a = end, s = p / 4;
  return a * std::pow(2.0f, -10 * value) * std::sin((value - s) * (2 * Mathf::PI) / p) + end + start;
}
float EasingFunction::EaseInOutElastic(float start, float end, float value) {
  end -= start;
  const float p = 0.3f * 1.5f;
  if (value == 0) return start;
  value /= 0.5f;
  // Tested after the doubling, so 2 stands for the end of the phase.
  if (value == 2) return start + end;
  const float a = end, s = p / 4;
  if (value < 1) {
    value -= 1;
    return -0.5f * (a * std::pow(2.0f, 10 * value) * std::sin((value - s) * (2 * Mathf::PI) / p)) + start;
  }
  value -= 1;
  return a * std::pow(2.0f, -10 * value) * std::sin((value - s) * (2 * Mathf::PI) / p) * 0.5f + end + start;
}

EaseFunction EasingFunction::Get(qh::Ease ease) {
  // Indexed by the numeric value of Ease, so the order must match the enum. The assertion notices
  // a changed count but not two swapped entries.
  static const EaseFunction table[] = {
      EaseInQuad,    EaseOutQuad,    EaseInOutQuad,   EaseInCubic,    EaseOutCubic,   EaseInOutCubic,
      EaseInQuart,   EaseOutQuart,   EaseInOutQuart,  EaseInQuint,    EaseOutQuint,   EaseInOutQuint,
      EaseInSine,    EaseOutSine,    EaseInOutSine,   EaseInExpo,     EaseOutExpo,    EaseInOutExpo,
      EaseInCirc,    EaseOutCirc,    EaseInOutCirc,   Linear,         Spring,         EaseInBounce,
      EaseOutBounce, EaseInOutBounce, EaseInBack,     EaseOutBack,    EaseInOutBack,  EaseInElastic,
      EaseOutElastic, EaseInOutElastic,
  };
  static_assert(sizeof(table) / sizeof(table[0]) == 32);
  const int i = static_cast<int>(ease);
  return i >= 0 && i < 32 ? table[i] : Linear;
}

// ---- Easing --------------------------------------------------------------------------

void Easing::StartEasing() {
  easeFunction = EasingFunction::Get(Ease);
  IsRunning = true;
  StartPosition = transform().position();
  StartRotation = transform().eulerAngles();
  NewValue = 0;
  Progress = 0;
}

void Easing::Update() {
  if (!IsRunning) return;
  // A zero or negative duration would never reach 1 (0/0, or counting down): it ends at once.
  Progress = Duration > 0 ? Progress + time().deltaTime / Duration : 1.0f;
  if (Progress >= 1) {
    Progress = 1;
    // Cleared before the callback, so that a StartEasing made inside it stays in force. The values
    // for this frame are written only after the callback returns.
    IsRunning = false;
    if (OnEndEasing) OnEndEasing();
  }
  Updatevalues();
}

void Easing::Updatevalues() {
  // Lets Updatevalues work without a prior StartEasing. Once a curve is stored, changing Ease has
  // no effect until the next start.
  if (!easeFunction) easeFunction = EasingFunction::Get(Ease);
  EaseFunction f = easeFunction;
  const float t = Progress;
  if (ChangePosition)
    transform().SetPosition({f(StartPosition.x, EndPosition.x, t), f(StartPosition.y, EndPosition.y, t),
                             f(StartPosition.z, EndPosition.z, t)});
  // Each angle is eased as a plain number, not along the shorter arc: from 350 to 10 the halfway
  // point of a linear ease is 180.
  if (ChangeRotation)
    transform().SetEulerAngles({f(StartRotation.x, EndRotation.x, t), f(StartRotation.y, EndRotation.y, t),
                                f(StartRotation.z, EndRotation.z, t)});
  if (UseOnValueChanged) {
    // Stored even without listeners, because EasingAlongLine reads it afterwards.
    NewValue = f(StartValue, EndValue, t);
    if (onValueChanged.HasListeners()) onValueChanged.Invoke(NewValue);
  }
}

// ---- Curves --------------------------------------------------------------------------

WholeCurve::WholeCurve(std::vector<Vec3> pts) : points(std::move(pts)) {
  if (points.empty()) return;
  std::vector<float> lengths;
  float total = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    float l = (points[i + 1] - points[i]).magnitude();
    lengths.push_back(l);
    total += l;
  }
  partsProportions.reserve(lengths.size());
  for (float l : lengths) partsProportions.push_back(l / total);
}

Vec3 WholeCurve::GetPointOnCurve(float phase) const {
  phase = Clamp01(phase);
  float s = 0;
  for (size_t i = 0; i < partsProportions.size(); ++i) {
    const float part = partsProportions[i];
    s += part;
    // With shares 0.25 and 0.75, phase 0.5 falls in segment 1 at (0.5 - 0.25) / 0.75, a third of
    // the way. The strict comparison hands a phase on a joint to the following segment and passes
    // over zero shares, so part is not zero in the division.
    if (s > phase) return GetPointFrom2Points(static_cast<int>(i), (phase - (s - part)) / part);
  }
  if (phase == 1 && !points.empty()) return points.back();
  return Vec3::zero();
}

Vec3 WholeCurve::GetPointFrom2Points(int pointNr, float delta) const {
  // At the ends of the curve a neighbour does not exist; GetPoint clamps the index, so the end
  // point serves twice.
  return CurveCatmullRom3D::GetCatmullRomPosition(delta, GetPoint(pointNr - 1), GetPoint(pointNr),
                                                  GetPoint(pointNr + 1), GetPoint(pointNr + 2));
}

Vec3 WholeCurve::GetPoint(int pointNr) const {
  if (points.empty()) return Vec3::zero();
  const int last = static_cast<int>(points.size()) - 1;
  return points[static_cast<size_t>(pointNr < 0 ? 0 : (pointNr > last ? last : pointNr))];
}

// At t = 0 the terms reduce to p1 and at t = 1 to p2, so adjoining segments meet at their shared
// point. p0 and p3 only bend the path between.
Vec3 CurveCatmullRom3D::GetCatmullRomPosition(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
  Vec3 a = 2.0f * p1;
  Vec3 b = p2 - p0;
  Vec3 c = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
  Vec3 d = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
  return 0.5f * (a + (b * t) + (c * t * t) + (d * t * t * t));
}

// ---- Along a line --------------------------------------------------------------------

void EasingAlongLine::StartEasing() {
  Easing::StartEasing();
  easingCurve = WholeCurve(LinePoints);
}

void EasingAlongLine::Updatevalues() {
  // The base call comes first because it refreshes NewValue, and the position set below must
  // override the one from ChangePosition. Curves that overshoot 0..1 are held at the ends by the
  // clamp in GetPointOnCurve.
  Easing::Updatevalues();
  if (UseLinePoints) transform().SetPosition(easingCurve.GetPointOnCurve(NewValue));
}

}  // namespace qh
