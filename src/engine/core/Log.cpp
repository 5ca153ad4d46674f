/*
 * Sends each line to one process-wide replaceable sink.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace qh::Log {

namespace {
Sink& CurrentSink() {
  // Built on first use, so logging works even during static initialization.
  static Sink sink = [](const std::string& l) { std::fprintf(stderr, "%s\n", l.c_str()); };
  return sink;
}
}  // namespace

void Write(std::string_view line) {
  // An empty sink drops the line.
  if (auto& s = CurrentSink()) s(std::string(line));
}

Sink SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

Capture::Capture() {
  // The sink holds this object's address. Nested captures must end in reverse order, as each
  // restores the sink it found.
  previous_ = SetSink([this](const std::string& l) { lines_.push_back(l); });
}

Capture::~Capture() { SetSink(std::move(previous_)); }

bool Capture::Contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace qh::Log
