#pragma once
// Plain developer-facing text lines; no levels. Tests may capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qh::Log {

void Write(std::string_view line);
// Replaces the output (stderr by default); returns the previous sink.
using Sink = std::function<void(const std::string&)>;
Sink SetSink(Sink sink);

// Collects lines while alive (for tests).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;

 private:
  std::vector<std::string> lines_;
  Sink previous_;
};

}  // namespace qh::Log
