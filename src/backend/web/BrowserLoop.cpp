#include "backend/web/BrowserLoop.h"

#include <emscripten.h>

#include <memory>
#include <utility>

namespace qh::web {

namespace {

void OneFrame(void* arg) {
  auto* frame = static_cast<std::function<bool()>*>(arg);
  if ((*frame)()) return;
  emscripten_cancel_main_loop();
  delete frame;
  EM_ASM({
    if (Module['onGameEnded']) Module['onGameEnded']();
  });
}

}  // namespace

void RunBrowserLoop(std::function<bool()> frame) {
  auto* owned = new std::function<bool()>(std::move(frame));
  // 0 frames per second: the browser's animation frames; false: return instead of unwinding.
  emscripten_set_main_loop_arg(OneFrame, owned, 0, false);
}

}  // namespace qh::web
