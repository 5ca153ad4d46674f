#pragma once
// In the browser the page owns the frame loop: the game gets one call per animation frame.
#include <functional>

namespace qh::web {

// Calls `frame` once per animation frame until it returns false, then destroys it. Returns at
// once, before the first frame: everything the loop uses must be owned by `frame` (the
// caller's stack is reused by then).
void RunBrowserLoop(std::function<bool()> frame);

}  // namespace qh::web
