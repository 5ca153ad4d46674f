/*
 * Registers a file-system change hook that calls the page's persistData function if the page
 * defines one.
 */
#include "backend/web/BrowserStorage.h"

#include <emscripten.h>

#include <string>

#include "engine/io/FileSystem.h"

namespace qh::web {

void PersistDataAfterEveryChange() {
  FileSystem::SetChangeHook([](const std::string&) {
    EM_ASM({
      if (Module['persistData']) Module['persistData']();
    });
  });
}

}  // namespace qh::web
