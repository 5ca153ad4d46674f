/*
 * Keeps a list of distinct reset functions and calls them in the order they were registered.
 */
#include "engine/core/StaticState.h"

#include <algorithm>
#include <vector>

namespace qh::StaticState {

namespace {
// The list is built on first use, so registering from another file's static initialiser works
// whatever the initialisation order.
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

void RegisterReset(void (*reset)()) {
  auto& r = Resets();
  if (std::find(r.begin(), r.end(), reset) == r.end()) r.push_back(reset);
}

void ResetAll() {
  for (auto* reset : Resets()) reset();
}

}  // namespace qh::StaticState
