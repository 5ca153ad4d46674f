/*
 * Gathers per-frame timings into a window and reduces that window to one summary and a printable
 * line. Add stores the sample and keeps a running total of frame time; TakeSummary reads both,
 * then empties them so that the next window starts from zero. Times come in as seconds and leave
 * as milliseconds.
 */
#include "engine/scene/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qh {

double Percentile(std::vector<double>& values, double percent) {
  if (values.empty()) return 0;
  const double p = std::clamp(percent, 0.0, 100.0);
  // Nearest rank: the smallest value with at least p % of the values at or below it.
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
  // At 0 percent the rank comes out as 0, and rank - 1 would wrap around; the clamp makes it 1,
  // the smallest value. With ten values, 95 percent gives ceil(9.5) = 10, the largest.
  rank = std::clamp<size_t>(rank, 1, values.size());
  // Only the wanted position has to be right, so this avoids a full sort.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank - 1), values.end());
  return values[rank - 1];
}

void FrameStats::Add(const FrameSample& s) {
  samples_.push_back(s);
  covered_ += s.frame;
}

FrameSummary FrameStats::TakeSummary(double cpuSeconds) {
  FrameSummary r;
  r.frames = count();
  r.seconds = covered_;
  // Guards the divisions below: an empty window keeps the zero defaults and a cpuPercent of -1.
  if (r.frames > 0 && covered_ > 0) {
    std::vector<double> times;
    times.reserve(samples_.size());
    double render = 0, present = 0;
    for (const FrameSample& s : samples_) {
      times.push_back(s.frame);
      render += s.render;
      present += s.present;
    }
    r.fps = r.frames / covered_;
    r.medianMs = Percentile(times, 50) * 1000;
    r.p95Ms = Percentile(times, 95) * 1000;
    const double n = r.frames;
    r.renderMs = render / n * 1000;
    r.presentMs = present / n * 1000;
    // What neither the renderer nor the driver wait accounts for; measured parts adding up to more
    // than the frame give 0, not a negative time.
    r.gameMs = std::max(0.0, covered_ / n * 1000 - r.renderMs - r.presentMs);
    if (cpuSeconds >= 0) r.cpuPercent = cpuSeconds / covered_ * 100;
  }
  samples_.clear();
  covered_ = 0;
  return r;
}

std::string FrameSummary::Line() const {
  char buf[256];
  int n = std::snprintf(buf, sizeof buf,
                        "fps %.1f  frame median %.2f ms  p95 %.2f ms  game %.2f ms  render calls %.2f ms  driver wait %.2f ms",
                        fps, medianMs, p95Ms, gameMs, renderMs, presentMs);
  std::string s(buf, static_cast<size_t>(std::max(0, n)));
  if (cpuPercent >= 0) {
    std::snprintf(buf, sizeof buf, "  cpu %.0f %%", cpuPercent);
    s += buf;
  }
  return s;
}

}  // namespace qh
