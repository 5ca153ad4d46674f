#pragma once
// Frame timing for `--fps`: collects each frame's wall time and how it divides between the
// game's own work, the renderer's calls and the wait for the driver, and summarises a window
// of frames (frames per second, median and 95th percentile of the frame time).
#include <string>
#include <vector>

namespace qh {

struct FrameSample {
  double frame = 0;   // seconds from one frame's start to the next
  double render = 0;  // of which inside the renderer's calls
  double present = 0; // of which waiting for the swap (the driver finishing the frame)
};

struct FrameSummary {
  int frames = 0;
  double seconds = 0;  // wall time covered
  double fps = 0;
  double medianMs = 0, p95Ms = 0;
  double gameMs = 0, renderMs = 0, presentMs = 0;  // means per frame
  double cpuPercent = -1;                         // process CPU over wall time, all threads; -1 unknown
  std::string Line() const;
};

class FrameStats {
 public:
  void Add(const FrameSample& s);
  double covered() const { return covered_; }
  int count() const { return static_cast<int>(samples_.size()); }
  // Summarises the frames since the last call (or the start) and starts a new window.
  // `cpuSeconds` is the process CPU time spent over that window, negative when unknown.
  FrameSummary TakeSummary(double cpuSeconds = -1);

 private:
  std::vector<FrameSample> samples_;
  double covered_ = 0;
};

// The nearest-rank percentile (0..100) of `values`; 0 for none. Reorders `values`.
double Percentile(std::vector<double>& values, double percent);

}  // namespace qh
