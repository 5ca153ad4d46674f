#include "engine/io/PlatformServices.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace qh {

bool NoPlatformServices::OpenAddress(const std::string& address) {
  Log::Write("cannot open " + address + ": nothing on this platform opens addresses");
  return false;
}

PlatformServices& PlatformServicesOf(const Engine& engine) {
  if (PlatformServices* s = engine.GetService<PlatformServices>()) return *s;
  static NoPlatformServices none;
  return none;
}

}  // namespace qh
