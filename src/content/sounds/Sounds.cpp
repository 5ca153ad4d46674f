#include "content/sounds/Sounds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

namespace qh::sounds {

namespace {

constexpr double kTwoPi = 2 * Mathf::PIDouble;

void CheckRate(int rate) {
  if (rate <= 0) throw std::invalid_argument("sound sample rate must be positive, not " + std::to_string(rate));
}

std::vector<float> WhiteNoise(size_t n, uint32_t seed) {
  Random r(seed);
  std::vector<float> x(n);
  for (float& v : x) v = r.Range(-1.0f, 1.0f);
  return x;
}

// Moving average over the last w samples, wrapping around the buffer, so that a looped
// buffer stays seamless after filtering.
std::vector<float> CircularAverage(const std::vector<float>& x, size_t w) {
  const size_t n = x.size();
  std::vector<float> y(n);
  if (n == 0) return y;
  w = std::clamp<size_t>(w, 1, n);
  double sum = 0;
  for (size_t j = 0; j < w; ++j) sum += x[(n - j) % n];
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) sum += x[i] - x[(i + n - w) % n];
    y[i] = static_cast<float>(sum / static_cast<double>(w));
  }
  return y;
}

// The motor's timbre at a phase (radians of the fundamental).
float MotorVoice(double phase) {
  return static_cast<float>(0.50 * std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase) +
                            0.05 * std::sin(7 * phase));
}

// Low rumble under the motor: one second of smoothed noise, periodic.
std::vector<float> MotorNoise(int rate, uint32_t seed) {
  return CircularAverage(WhiteNoise(static_cast<size_t>(rate), seed), static_cast<size_t>(rate / 2000 + 1));
}

constexpr float kMotorGain = 0.55f;
constexpr float kRumbleGain = 0.06f;

AudioClipPtr MakeClip(const char* name, std::vector<float> samples, int rate) {
  return std::make_shared<AudioClip>(name, std::move(samples), 1, rate);
}

}  // namespace

AudioClipPtr SpindleRunning(int rate, uint32_t seed) {
  CheckRate(rate);
  const std::vector<float> rumble = MotorNoise(rate, seed);
  std::vector<float> s(static_cast<size_t>(rate));
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Whole cycles per second everywhere, so the one-second buffer repeats without a seam.
    const float wobble = 1.0f + 0.04f * static_cast<float>(std::sin(kTwoPi * 3 * t));
    s[i] = kMotorGain * wobble * MotorVoice(kTwoPi * kSpindleHz * t) + kRumbleGain * rumble[i];
  }
  return MakeClip("SpindleRunning", std::move(s), rate);
}

AudioClipPtr SpindleStart(int rate, uint32_t seed) {
  CheckRate(rate);
  const std::vector<float> rumble = MotorNoise(rate, seed);
  const size_t n = static_cast<size_t>(rate) * 6 / 5;
  // The motor's speed eases up to the running speed; the phase is integrated sample by sample.
  std::vector<double> phase(n + 1, 0.0);
  for (size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(n);
    const double speed = 1 - (1 - u) * (1 - u);
    phase[i + 1] = phase[i] + kTwoPi * kSpindleHz * speed / rate;
  }
  // Bend the phase by less than half a cycle so that the sample after the last one would be at
  // a whole cycle: the running loop (which starts at phase 0) continues it exactly.
  const double total = phase[n];
  const double correction = std::round(total / kTwoPi) * kTwoPi - total;
  std::vector<float> s(n);
  const size_t r = rumble.size();
  for (size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(n);
    const double ph = phase[i] + correction * static_cast<double>(i) / static_cast<double>(n);
    const float env = 0.2f + 0.8f * static_cast<float>(1 - std::pow(1 - u, 3));
    // The rumble is read so that its last sample here precedes the loop's first one.
    const float rumbleHere = rumble[(i + r - (n % r)) % r];
    s[i] = env * (kMotorGain * MotorVoice(ph) + kRumbleGain * rumbleHere);
  }
  // The switch's clack at the very start.
  Random clack(seed + 1);
  const size_t clackLen = static_cast<size_t>(rate) / 80;
  for (size_t i = 0; i < clackLen && i < n; ++i) {
    const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(clackLen);
    s[i] += 0.3f * fade * fade * clack.Range(-1.0f, 1.0f);
  }
  return MakeClip("SpindleStart", std::move(s), rate);
}

AudioClipPtr SpindleStop(int rate, uint32_t seed) {
  CheckRate(rate);
  const std::vector<float> rumble = MotorNoise(rate, seed);
  const size_t n = static_cast<size_t>(rate) * 2;
  std::vector<float> s(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(n);
    const double speed = std::pow(1 - u, 1.5);
    const float env = static_cast<float>((1 - u) * (1 - u));
    s[i] = env * (kMotorGain * MotorVoice(phase) + kRumbleGain * rumble[i % rumble.size()]);
    phase += kTwoPi * kSpindleHz * speed / rate;
  }
  return MakeClip("SpindleStop", std::move(s), rate);
}

AudioClipPtr CuttingLoop(int rate, uint32_t seed) {
  CheckRate(rate);
  const size_t n = static_cast<size_t>(rate);
  const std::vector<float> white = WhiteNoise(n, seed);
  // Band-pass by the difference of a short and a long average: a hiss with the lows removed.
  const std::vector<float> shortAvg = CircularAverage(white, static_cast<size_t>(std::max(1, rate / 11025)));
  const std::vector<float> longAvg = CircularAverage(white, static_cast<size_t>(std::max(2, rate / 1100)));
  // Slow roughness: the chisel chattering on the grain (whole cycles per second).
  const std::vector<float> grit = CircularAverage(WhiteNoise(n, seed + 7), static_cast<size_t>(rate / 300 + 1));
  std::vector<float> s(n);
  float peak = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const float chatter = 1.0f + 0.3f * static_cast<float>(std::sin(kTwoPi * 7 * t)) +
                          0.15f * static_cast<float>(std::sin(kTwoPi * 13 * t + 1.0));
    s[i] = chatter * (shortAvg[i] - longAvg[i]) * (1.0f + 4.0f * std::fabs(grit[i]));
    peak = std::max(peak, std::fabs(s[i]));
  }
  if (peak > 0)
    for (float& v : s) v *= 0.6f / peak;
  return MakeClip("CuttingLoop", std::move(s), rate);
}

AudioClipPtr SandingLoop(int rate, uint32_t seed) {
  CheckRate(rate);
  const size_t n = static_cast<size_t>(rate);
  const std::vector<float> white = WhiteNoise(n, seed);
  // Darker than the chisel: the noise averaged over a longer span, the lowest rumble taken out.
  const std::vector<float> soft = CircularAverage(white, static_cast<size_t>(std::max(1, rate / 5000)));
  const std::vector<float> rumble = CircularAverage(white, static_cast<size_t>(std::max(2, rate / 400)));
  std::vector<float> s(n);
  float peak = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The grit meets the grain a few times a second (whole cycles, so the loop is seamless).
    const float swell = 0.75f + 0.25f * static_cast<float>(std::sin(kTwoPi * 6 * t));
    s[i] = swell * (soft[i] - rumble[i]);
    peak = std::max(peak, std::fabs(s[i]));
  }
  if (peak > 0)
    for (float& v : s) v *= 0.45f / peak;
  return MakeClip("SandingLoop", std::move(s), rate);
}

AudioClipPtr WoodKnock(int rate, uint32_t seed) {
  CheckRate(rate);
  const size_t n = static_cast<size_t>(rate) / 4;
  const std::vector<float> white = WhiteNoise(n, seed);
  // A hollow body's two low modes under a brief, darkened noise burst of the impact.
  const std::vector<float> thud = CircularAverage(white, static_cast<size_t>(std::max(1, rate / 2000)));
  std::vector<float> s(n);
  float peak = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const float body = static_cast<float>(std::exp(-t * 28) * (std::sin(kTwoPi * 180 * t) + 0.6 * std::sin(kTwoPi * 410 * t + 0.7)));
    const float hit = static_cast<float>(std::exp(-t * 160)) * thud[i] * 3;
    const float attack = static_cast<float>(std::min(1.0, t * rate / 24));  // no click at the start
    s[i] = attack * (body + hit);
    peak = std::max(peak, std::fabs(s[i]));
  }
  if (peak > 0)
    for (float& v : s) v *= 0.8f / peak;
  return MakeClip("WoodKnock", std::move(s), rate);
}

AudioClipPtr ButtonClick(int rate, uint32_t seed) {
  CheckRate(rate);
  const size_t n = static_cast<size_t>(rate) / 25;
  const size_t fadeLen = std::max<size_t>(1, static_cast<size_t>(rate) / 200);
  Random r(seed);
  std::vector<float> s(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    float v = static_cast<float>(0.55 * std::sin(kTwoPi * 1800 * t) * std::exp(-t / 0.006) +
                                 0.35 * std::exp(-t / 0.0015) * r.Range(-1.0f, 1.0f));
    if (i + fadeLen >= n) v *= static_cast<float>(n - 1 - i) / static_cast<float>(fadeLen);
    s[i] = v;
  }
  return MakeClip("ButtonClick", std::move(s), rate);
}

}  // namespace qh::sounds
